#!/bin/sh
# Times zelka-graphgroup on a generated overlap graph of 1,000,000 reads (about 15
# overlaps each, about 0.5 GB) against `wc -l` on the same file, side by side in one
# run (best of three each, file in the page cache), and reports peak memory.
# With REFERENCE_BIN_DIR (an earlier build, say), that build is timed in the same
# run as well, on its own output prefix. With INSTRUCTIONS=1 (and valgrind installed)
# the instructions of one run of each build are counted too, the reference's against
# BIN_DIR's: a figure a busy machine does not change.
# Usage: run_bench.sh BIN_DIR [READS [REFERENCE_BIN_DIR]]
# Environment: INSTRUCTIONS (default 0).
set -e
bin=$(cd "$1" && pwd)
reads=${2:-1000000}
ref=""
[ -n "$3" ] && ref=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../out/graphgroup"
mkdir -p "$out"
graph="$out/graph-$reads.txt"
[ -s "$graph" ] || python3 "$here/make_graph.py" "$graph" "$reads"
ls -l "$graph"
cd "$out"
cat "$graph" > /dev/null  # warm the page cache

best() {  # best wall time in seconds of three runs of the command
  b=""
  for i in 1 2 3; do
    s=$(date +%s.%N); "$@" > /dev/null; e=$(date +%s.%N)
    t=$(echo "$e - $s" | bc)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}

wc_time=$(best wc -l "$graph")
gg_time=$(best "$bin/zelka-graphgroup" -f "$graph" -p "$out/bin")
[ -z "$ref" ] || ref_time=$(best "$ref/zelka-graphgroup" -f "$graph" -p "$out/ref")
echo "wc -l:            $wc_time s"
echo "zelka-graphgroup: $gg_time s (default settings, read and bin)"
echo "ratio:            $(echo "scale=2; $gg_time / $wc_time" | bc)"
/usr/bin/time -v "$bin/zelka-graphgroup" -f "$graph" -p "$out/bin" 2> time.txt > /dev/null
grep -E "Maximum resident|Elapsed" time.txt
echo "bins written: $(grep -c '^Bin' "$out/bin.fonlog"), reads binned: $(wc -l < "$out/bin.fon")"
if [ -n "$ref" ]; then
  echo "reference:        $ref_time s, ratio $(echo "scale=2; $ref_time / $wc_time" | bc)"
  /usr/bin/time -v "$ref/zelka-graphgroup" -f "$graph" -p "$out/ref" 2> time-ref.txt > /dev/null
  grep -E "Maximum resident" time-ref.txt | sed 's/^/reference: /'
  cmp -s "$out/bin.fon" "$out/ref.fon" && cmp -s "$out/bin.fonlog" "$out/ref.fonlog" &&
    echo "membership and report files identical to the reference's" ||
    echo "membership or report files DIFFER from the reference's"
fi

# The instruction counts, through the shared bench functions.
. "$here/../take_turns.sh"
set_bins "$bin" $ref
run_build() {  # BIN_DIR WRAPPER...
  b=$1
  shift
  "$@" "$b/zelka-graphgroup" -f "$graph" -p "$out/count" > /dev/null
}
count_instructions
