#!/bin/sh
# zelka-winclip on the 1,000,000 reads of run_bench.sh (500-1,000 bases, with qualities) and
# their vector: the entry readers of its three files and the vector file reader, with the
# clipping they feed. Best wall and processor time of RUNS runs per build, the builds taking
# turns; with INSTRUCTIONS=1 (and valgrind installed) the instructions of one run of each, a
# figure a busy machine does not change.
# Usage: bench/zelka-winclip/reader_bench.sh BIN_DIR [REFERENCE_BIN_DIR]
# Environment: RUNS (default 10), INSTRUCTIONS (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../take_turns.sh"
set_bins "$@"
out="$here/../out/winclip"
mkdir -p "$out"
cd "$out"
if [ ! -s r1m.qual ]; then
  echo "generating 1,000,000 reads ..."
  python3 "$here/make_reads.py" r1m 1000000
fi

run_build() {  # BIN_DIR WRAPPER...
  bin=$1
  shift
  "$@" "$bin/zelka-winclip" -V r1m.vector r1m > /dev/null
  rm -f r1m.pass r1m.pass.qual
}

take_turns
count_instructions
