#!/bin/sh
# Cost of the zero-byte check in the three block readers: vlq-mertally (FASTA on standard
# input), zelka-graphgroup (overlap graph) and zelka-winclip (reads and qualities), each on
# about 100 MB of seeded input. Each program runs RUNS times (default 7), alternating with
# the reference build when one is given; the best wall time and the best CPU time (user +
# system) of each are printed, with the change against the reference. On a loaded machine
# the wall times scatter widely; with INSTRUCTIONS=1 each program also runs once under
# valgrind's cachegrind, whose instruction count does not depend on the load.
# Inputs are made once by the programs' own generators and kept in bench/out/zero_byte/;
# they are read from the page cache.
# Usage: [RUNS=N] [INSTRUCTIONS=1] bench/zero_byte_scan.sh BIN_DIR [REFERENCE_BIN_DIR]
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

# Program $1 of bin directory $2 on its input, run under the command words in $wrap.
run() {
  case $1 in
    mertally) $wrap "$2/vlq-mertally" 24 33554432 1 0 2 < reads.fa ;;
    graphgroup) $wrap "$2/zelka-graphgroup" -f overlaps.graph -p "$out/bins" ;;
    winclip) $wrap "$2/zelka-winclip" clip ;;
  esac
}

# "WALL CPU" of one run, in seconds.
timed() {
  wrap="/usr/bin/time -f %e_%U_%S -o time.txt"
  run "$1" "$2" > /dev/null 2> run.err || { cat run.err >&2; exit 1; }
  tr _ ' ' < time.txt | awk '{ print $1, $2 + $3 }'
}

# Instructions executed by one run.
instructions() {
  wrap="valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null"
  run "$1" "$2" > /dev/null 2> cachegrind.txt
  sed -n 's/.*I *refs: *//p' cachegrind.txt | tr -d ,
}

min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
change() { echo "scale=4; ($1 - $2) * 100 / $2" | bc; }

for program in mertally graphgroup winclip; do
  wall=""; cpu=""; refWall=""; refCpu=""
  i=0
  while [ "$i" -lt "$runs" ]; do
    set -- $(timed $program "$bin"); wall=$(min "$wall" "$1"); cpu=$(min "$cpu" "$2")
    if [ -n "$ref" ]; then
      set -- $(timed $program "$ref"); refWall=$(min "$refWall" "$1"); refCpu=$(min "$refCpu" "$2")
    fi
    i=$((i + 1))
  done
  if [ -z "$ref" ]; then
    printf "%-10s best of %d: %.2f s wall, %.2f s CPU\n" "$program" "$runs" "$wall" "$cpu"
  else
    printf "%-10s best of %d: %.2f s wall (reference %.2f, %+.1f%%), %.2f s CPU (reference %.2f, %+.1f%%)\n" \
      "$program" "$runs" "$wall" "$refWall" "$(change "$wall" "$refWall")" \
      "$cpu" "$refCpu" "$(change "$cpu" "$refCpu")"
  fi
  if [ "${INSTRUCTIONS:-0}" = 1 ]; then
    count=$(instructions $program "$bin")
    if [ -z "$ref" ]; then
      printf "%-10s instructions: %s\n" "$program" "$count"
    else
      refCount=$(instructions $program "$ref")
      printf "%-10s instructions: %s (reference %s, %+.2f%%)\n" "$program" "$count" "$refCount" \
        "$(change "$count" "$refCount")"
    fi
  fi
done
