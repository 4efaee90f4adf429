#!/bin/sh
# The FASTA reader of zelka-seedalign alone, on the reads of run_bench.sh (100,000 source and
# 100,000 query reads of 500-1000 bases, about 78 MB each): the source file scanned to its last
# read (-b 99999 -e 99999) and every query read read and skipped without a sample (-S 0).
# Best wall and processor time of RUNS runs per build, the builds taking turns; with
# INSTRUCTIONS=1 (and valgrind installed) the instructions of one run of each, a figure a busy
# machine does not change.
# Usage: bench/zelka-seedalign/reader_bench.sh BIN_DIR [REFERENCE_BIN_DIR]
# Environment: RUNS (default 10), INSTRUCTIONS (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../take_turns.sh"
set_bins "$@"
out="$here/../out/seedalign"
mkdir -p "$out"
cd "$out"
[ -s source.fa ] && [ -s query.fa ] || python3 "$here/gen_reads.py" .
cat source.fa query.fa > /dev/null  # into the page cache

run_build() {  # BIN_DIR WRAPPER...
  bin=$1
  shift
  "$@" "$bin/zelka-seedalign" -s source.fa -b 99999 -e 99999 -S 0 -O 24 -q query.fa \
    -o /dev/null > /dev/null
}

take_turns
count_instructions
