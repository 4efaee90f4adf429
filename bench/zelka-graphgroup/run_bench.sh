#!/bin/sh
# Times zelka-graphgroup on a generated overlap graph of 1,000,000 reads (about 15
# overlaps each, about 0.5 GB) against `wc -l` on the same file, side by side in one
# run (best of three each, file in the page cache), and reports peak memory.
# Usage: run_bench.sh BIN_DIR [READS]
set -e
bin=$(cd "$1" && pwd)
reads=${2:-1000000}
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
echo "wc -l:            $wc_time s"
echo "zelka-graphgroup: $gg_time s (default settings, read and bin)"
echo "ratio:            $(echo "scale=2; $gg_time / $wc_time" | bc)"
/usr/bin/time -v "$bin/zelka-graphgroup" -f "$graph" -p "$out/bin" 2> time.txt > /dev/null
grep -E "Maximum resident|Elapsed" time.txt
echo "bins written: $(grep -c '^Bin' "$out/bin.fonlog"), reads binned: $(wc -l < "$out/bin.fon")"
