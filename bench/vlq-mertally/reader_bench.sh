#!/bin/sh
# vlq-mertally's scan of standard input, on the reads of run.sh (TOTAL_BASES simulated bases,
# default 200,000,000, k = 24, the same table). Best wall and processor time of RUNS runs per
# build, the builds taking turns; with INSTRUCTIONS=1 (and valgrind installed) the
# instructions of one run of each, a figure a busy machine does not change.
# Usage: bench/vlq-mertally/reader_bench.sh BIN_DIR [REFERENCE_BIN_DIR]
# Environment: RUNS (default 10), INSTRUCTIONS (default 0), TOTAL_BASES.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../take_turns.sh"
set_bins "$@"
total=${TOTAL_BASES:-200000000}
out="$here/../out/vlq-mertally"
mkdir -p "$out"
reads=$out/reads-$total.fa
[ -s "$reads" ] || python3 "$here/make_reads.py" "$reads" "$total"
cat "$reads" > /dev/null  # into the page cache

run_build() {  # BIN_DIR WRAPPER...
  bin=$1
  shift
  "$@" "$bin/vlq-mertally" 24 33554432 1 0 2 < "$reads" > /dev/null 2> "$out/progress.txt"
}

take_turns
count_instructions
