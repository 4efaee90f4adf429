#!/bin/sh
# Side-by-side timing of vlq-mertally and jellyfish (one thread, count then dump) on the
# same simulated reads, k = 24, the same table size, one slice of one.
# Usage: bench/vlq-mertally/run.sh BIN_DIR [TOTAL_BASES]
set -e
bin=$(cd "$1" && pwd)
total=${2:-200000000}
here=$(cd "$(dirname "$0")" && pwd)
out=$here/../out/vlq-mertally
mkdir -p "$out"
reads=$out/reads-$total.fa
[ -s "$reads" ] || python3 "$here/make_reads.py" "$reads" "$total"
k=24
size=33554432   # 32 Mi slots, about twice the distinct mers of the default input
min=2

echo "== vlq-mertally $k $size 1 0 $min"
/usr/bin/time -v "$bin/vlq-mertally" $k $size 1 0 $min < "$reads" > "$out/mertally.out" \
  2> "$out/mertally.time"
grep -E "Elapsed|Maximum resident|User time" "$out/mertally.time"
sed -n 2p "$out/mertally.out"

echo "== jellyfish count -C -m $k -s $size -t 1, then dump -c -L $min"
/usr/bin/time -v jellyfish count -C -m $k -s $size -t 1 -o "$out/mers.jf" "$reads" \
  2> "$out/jf-count.time"
grep -E "Elapsed|Maximum resident|User time" "$out/jf-count.time"
/usr/bin/time -v jellyfish dump -c -L $min "$out/mers.jf" > "$out/jf.out" 2> "$out/jf-dump.time"
grep -E "Elapsed|Maximum resident|User time" "$out/jf-dump.time"

# Same words and counts (capped at 65535) in both.
awk -F'\t' 'NR > 2 && /^Nmer abundance bins:$/ { exit } NR > 2 { print toupper($1), $2 + 0 }' \
  "$out/mertally.out" | sort > "$out/mertally.sorted"
awk '{ c = $2 > 65535 ? 65535 : $2; print $1, c }' "$out/jf.out" | sort > "$out/jf.sorted"
if cmp -s "$out/mertally.sorted" "$out/jf.sorted"; then
  echo "word lines: identical ($(wc -l < "$out/jf.sorted") words)"
else
  echo "word lines: DIFFERENT"
fi
