#!/bin/sh
# Peak memory and time of zelka-graphgroup refusing a damaged graph: 1 GiB of zero bytes
# without a line end, as a plain file and through a pipe, and the same after a first good
# line. The line holding the zero byte must not be held whole: the reader looks for a zero
# byte in each block it reads before it lets a line grow, so the peak stays far below the
# size of the line (the goal: under 64 MB).
# With REFERENCE_BIN_DIR (an earlier build, say), that build is measured the same way.
# Usage: zero_byte_memory.sh BIN_DIR [REFERENCE_BIN_DIR]
set -e
bins=""
for dir in "$@"; do bins="$bins $(cd "$dir" && pwd)/zelka-graphgroup"; done
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../out/graphgroup-zero"
mkdir -p "$out"
cd "$out"
truncate -s 1G zeros.graph  # sparse: reads as zero bytes, takes no disk space

# Prints the message, the peak resident size and the elapsed time of one run.
measure() {  # label, then the shell command to run
  label=$1
  shift
  /usr/bin/time -v sh -c "$*" > /dev/null 2> time.txt || true
  printf '%-28s %8s kB peak  %s s  %s\n' "$label" \
    "$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt)" \
    "$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' time.txt)" \
    "$(grep -m 1 '^ERROR' time.txt)"
}

for bin in $bins; do
  echo "$bin"
  measure "file" "$bin -f zeros.graph"
  measure "pipe" "head -c 1073741824 /dev/zero | $bin"
  measure "pipe, after a good line" \
    "(printf 'r1\tr2 {100,98,1,2,f,0}\t\n'; head -c 1073741824 /dev/zero) | $bin"
done
