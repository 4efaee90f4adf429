#!/usr/bin/env bash
# Builds the fuzzing harnesses with clang (a build directory of their own) and
# runs each for FUZZ_SECONDS seconds, one after another, printing per harness
# the executions and the coverage libFuzzer reached. Any sanitizer or fuzzer
# report fails the run; the input that caused it is left in the directory
# named in the message.
#
#   fuzz/run.sh [harness...]      all harnesses when none is named
#
# Environment: FUZZ_SECONDS (default 60), FUZZ_BUILD (default build-fuzz),
# JOBS (build jobs, default 3), FUZZ_FLAGS (more libFuzzer flags, e.g.
# -runs=5000000). The corpus each harness grows is kept in
# $FUZZ_BUILD/corpus/<harness> and starts the next run; the seeds are copied
# from the test fixtures, ../shared/data and fuzz/seeds/<harness>/ (damaged
# inputs the readers refuse) on every run.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-3}
data=../shared/data

# Seed files of a harness (globs; those that match nothing are ignored). Every
# harness also takes its own seeds in fuzz/seeds/<harness>/: CRLF and
# byte-order-mark copies of a fixture, and gzip data where plain text is refused.
seeds_of() {
  echo fuzz/seeds/$1/*
  case $1 in
    ace_file|ace_split)
      echo tests/*/fixtures/*.ace $data/ace/*.ace* $data/mira_lambda/lambda_out.ace ;;
    read_quality)
      echo tests/*/fixtures/*.qual tests/*/cases/*/input/*.qual $data/mira_lambda/reads.fasta.qual \
           $data/reads/lucy_atie/atie.qul $data/reads/consed_project/*qual* ;;
    problem_file) echo tests/zelka-crashcut/cases/*/input/problem.txt ;;
    rep_node_graph)
      echo tests/zelka-endclip/cases/*/input/graph.txt tests/ace/fixtures/checks_repnodes.txt ;;
    scaffold_graph)
      echo tests/zelka-scafjoin/fixtures/graph*.txt tests/zelka-scafjoin/cases/*/input/graph* ;;
    seedalign_fasta|mertally_fasta)
      echo tests/zelka-seedalign/fixtures/*.fa tests/vlq-mertally/cases/*/stdin \
           $data/mira_lambda/reads.fasta $data/reads/lucy_atie/atie.seq $data/genomes/lambda_virus.fa ;;
    kill_list)
      echo tests/zelka-seedalign/fixtures/kill.txt tests/vlq-mertally/cases/*/expected/stdout ;;
    overlap_graph)
      echo tests/zelka-graphgroup/cases/*/input/overlaps.graph \
           tests/zelka-seedalign/cases/*/expected/files/out.graph ;;
    winclip_entries)
      echo tests/zelka-winclip/cases/*/input/* $data/reads/consed_project/* ;;
    winclip_vector)
      echo tests/zelka-winclip/cases/*/input/vec.fa $data/vectors/* ;;
  esac
}

dictionary_of() {
  case $1 in
    ace_file|ace_split) echo ace ;;
    read_quality) echo quality ;;
    problem_file) echo problem ;;
    rep_node_graph) echo repnode ;;
    scaffold_graph) echo scaffold ;;
    seedalign_fasta|mertally_fasta|winclip_entries|winclip_vector) echo fasta ;;
    kill_list) echo kill ;;
    overlap_graph) echo graph ;;
    option_scanner) echo options ;;
  esac
}

# Longest input tried: short inputs run fast and still cross the readers'
# block ends (small in these builds). The kill-list and mer-tally harnesses
# size their tables for these limits.
max_len_of() {
  case $1 in
    option_scanner) echo 4096 ;;
    mertally_fasta) echo 8192 ;;
    *) echo 16384 ;;
  esac
}

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for source in fuzz/harness/*.cpp; do
    name=${source##*/}
    harnesses+=("${name%.cpp}")
  done
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELKA_FUZZ=ON \
  >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target "${harnesses[@]/#/fuzz-}" >/dev/null || {
  echo "fuzz: building the harnesses failed" >&2
  cmake --build "$build" -j 1 --target "${harnesses[@]/#/fuzz-}" 2>&1 | grep -m 20 error >&2
  exit 1
}

failed=0
for h in "${harnesses[@]}"; do
  corpus=$build/corpus/$h
  seeds=$build/seeds/$h
  crashes=$build/fuzz-crashes/$h
  log=$build/logs/$h.log
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds" "$crashes" "$build/logs"
  for file in $(seeds_of "$h") fuzz/seeds/"$h"/*; do
    [ -f "$file" ] && cp "$file" "$seeds/$(echo "$file" | tr / _)"
  done
  dict=fuzz/dict/$(dictionary_of "$h").dict
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/fuzz-$h" -max_total_time="$seconds" -max_len="$(max_len_of "$h")" -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" -dict="$dict" \
    ${FUZZ_FLAGS:-} "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1)
  cov=$(echo "$last" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$last" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
  corp=$(echo "$last" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
  printf '%-16s %10s execs  cov: %-6s ft: %-6s corpus: %s inputs\n' "$h" "${execs:-?}" \
    "${cov:-?}" "${ft:-?}" "${corp:-?}"
  if [ $status -ne 0 ]; then
    grep -E -A 30 '^==[0-9]+==|runtime error|ERROR: libFuzzer|deadly signal|timeout' "$log" | head -n 60
    echo "FAILED: $h (status $status); the crashing input is in $crashes/, the log in $log"
    failed=1
  fi
done
exit $failed
