#!/bin/sh
# Cost of the zero-byte check in the three block readers: vlq-mertally (FASTA on standard
# input), zelka-graphgroup (overlap graph) and zelka-winclip (reads and qualities), each on
# about 100 MB of seeded input. Each program runs RUNS times (default 7), alternating with
# the reference build when one is given, and the best wall time of each is printed, with the
# change against the reference. Inputs are made once by the programs' own generators and
# kept in bench/out/zero_byte/; they are read from the page cache.
# Usage: bench/zero_byte_scan.sh BIN_DIR [REFERENCE_BIN_DIR]
set -e
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
ref=""
[ -n "${2:-}" ] && ref=$(cd "$2" && pwd)
runs=${RUNS:-7}
out="$here/out/zero_byte"
mkdir -p "$out"
cd "$out"

# About 100 MB each: 90 M bases of 150-base reads; 200,000 graph lines of ~15 overlaps;
# 33,000 Sanger-like reads (sequence and quality files together).
[ -s reads.fa ] || python3 "$here/vlq-mertally/make_reads.py" reads.fa 90000000
[ -s overlaps.graph ] || python3 "$here/zelka-graphgroup/make_graph.py" overlaps.graph 200000
[ -s clip.qual ] || python3 "$here/zelka-winclip/make_reads.py" clip 33000
cat reads.fa overlaps.graph clip clip.qual > /dev/null  # warm the page cache
echo "inputs (MB): mertally $(du -m reads.fa | cut -f1), graphgroup $(du -m overlaps.graph | cut -f1)," \
     "winclip $(du -mc clip clip.qual | tail -1 | cut -f1)"

seconds() {  # wall time of one run of the command, in seconds
  s=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  e=$(date +%s.%N)
  echo "$e - $s" | bc
}

min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

mertally() { "$1/vlq-mertally" 24 33554432 1 0 2 < reads.fa; }
graphgroup() { "$1/zelka-graphgroup" -f overlaps.graph -p "$out/bins"; }
winclip() { "$1/zelka-winclip" clip; }

for program in mertally graphgroup winclip; do
  best=""; bestRef=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    best=$(min "$best" "$(seconds $program "$bin")")
    [ -z "$ref" ] || bestRef=$(min "$bestRef" "$(seconds $program "$ref")")
    i=$((i + 1))
  done
  if [ -z "$ref" ]; then
    printf "%-10s best of %d: %.3f s\n" "$program" "$runs" "$best"
  else
    printf "%-10s best of %d: %.3f s, reference %.3f s (%+.1f%%)\n" "$program" "$runs" "$best" \
      "$bestRef" "$(echo "scale=4; ($best - $bestRef) * 100 / $bestRef" | bc)"
  fi
done
