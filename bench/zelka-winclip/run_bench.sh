#!/bin/sh
# Throughput of zelka-winclip on 1,000,000 seeded reads (500-1,000 bases, with qualities) under
# default options, then on the first 20,000 of those reads without and with the vector.
# Timings are noisy on a shared machine: compare within one run.
# Usage: bench/zelka-winclip/run_bench.sh [BIN_DIR]   (default build/bin)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out="$root/bench/out/winclip"
mkdir -p "$out"
cd "$out"
if [ ! -s r1m.qual ]; then
  echo "generating 1,000,000 reads ..."
  python3 "$here/make_reads.py" r1m 1000000
fi
# The first 20,000 reads of the big set, and the same vector.
awk '/^>/ { if (++n > 20000) exit } { print }' r1m > r20k
awk '/^>/ { if (++n > 20000) exit } { print }' r1m.qual > r20k.qual
cp r1m.vector r20k.vector

timed() {  # label, command...: wall time, CPU time and peak memory of one run
  label=$1; shift
  /usr/bin/time -f "$label: %e s wall, %U s user, %S s sys, %M KB peak" "$@" > /dev/null 2> time.err \
    || { cat time.err; exit 1; }
  tail -1 time.err
}

echo "== 1,000,000 reads, default options"
timed "zelka-winclip r1m" "$bin/zelka-winclip" r1m
bases=$(awk '!/^>/ { n += length($0) } END { print n }' r1m)
echo "input: $(grep -c '^>' r1m) reads, $bases bases, $(du -m r1m r1m.qual | awk '{ s += $1 } END { print s }') MB"
echo "written: $(grep -c '^>' r1m.pass) reads"

echo "== first 20,000 reads, same vector"
timed "zelka-winclip r20k -V" "$bin/zelka-winclip" -V r20k.vector r20k
timed "zelka-winclip r20k default" "$bin/zelka-winclip" r20k
echo "kept reads: $(awk '/^>/ { h = 1; next } h && /[ACGT]/ { n++; h = 0 } END { print n }' r20k.pass)" \
     "(with a kept range, -l 100)"
