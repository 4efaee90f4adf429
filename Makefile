# Thin wrapper over CMake. `make test` is the project's test command.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build test check-sanitize fuzz install demo clean

all: build

deps:
	@sh scripts/install-deps.sh

# The real-data directory of the tests, when given (ZELKA_SHARED_DATA=DIR, in the
# environment or on the command line); else the build keeps the one it has.
SHARED_DATA_SETTING = $(if $(ZELKA_SHARED_DATA),-DZELKA_SHARED_DATA=$(abspath $(ZELKA_SHARED_DATA)))

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(SHARED_DATA_SETTING)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKA_SANITIZE=ON $(SHARED_DATA_SETTING)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The libFuzzer harnesses (clang, a build of their own), each run FUZZ_SECONDS.
fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) fuzz/run.sh

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

demo: build
	sh scripts/demo.sh $(BUILD)/bin demo-out

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) demo-out
