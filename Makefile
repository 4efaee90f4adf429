# Thin wrapper over CMake. `make test` is the project's test command.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build programs test check-sanitize fuzz install demo clean

# The seven programs: what `make demo` and `make install` need, without the test suite.
PROGRAMS = zelka-winclip vlq-mertally zelka-seedalign zelka-graphgroup zelka-crashcut \
           zelka-endclip zelka-scafjoin

all: build

# Every package of every job (scripts/install-deps.sh); each target below checks the
# packages of its own job only.
deps:
	@sh scripts/install-deps.sh

# The real-data directory of the tests, when given (ZELKA_SHARED_DATA=DIR, in the
# environment or on the command line); else the build keeps the one it has.
SHARED_DATA_SETTING = $(if $(ZELKA_SHARED_DATA),-DZELKA_SHARED_DATA=$(abspath $(ZELKA_SHARED_DATA)))

# Configures BUILD with the test suite (ON) or without it (OFF): without it neither
# GoogleTest nor Python is looked for, so the programs build from their own packages.
configure_build = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
                  -DZELKA_TESTS=$(1) $(SHARED_DATA_SETTING)

configure:
	@sh scripts/install-deps.sh test
	$(call configure_build,ON)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs, in the same build directory as the suite, so that a later
# `make test` builds just the rest.
define build_programs
$(call configure_build,OFF)
cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
endef

programs:
	@sh scripts/install-deps.sh programs
	$(build_programs)

# ctest, then the list of the tests that did not run, each with its reason.
test: build
	python3 scripts/ctest_skipped.py $(BUILD) --output-on-failure -j $(JOBS)

check-sanitize:
	@sh scripts/install-deps.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKA_SANITIZE=ON $(SHARED_DATA_SETTING)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  python3 scripts/ctest_skipped.py $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer harnesses (clang, a build of their own), each run FUZZ_SECONDS.
fuzz:
	@sh scripts/install-deps.sh fuzz
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh

install: programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# The programs, then a Python script makes the demo's sample data.
demo:
	@sh scripts/install-deps.sh demo
	$(build_programs)
	sh scripts/demo.sh $(BUILD)/bin demo-out

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) demo-out
