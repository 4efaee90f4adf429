#!/bin/sh
# Kill list of the sample reads: canonical 24-mers seen at least 30 times. The sample's
# 300-base repeat sits ten times in the genome, so its mers reach about ten times the read
# coverage and stand out above the single-copy mers.
set -e
mkdir -p "$OUT/mertally"
"$BIN/vlq-mertally" 24 1000003 0 0 30 < "$SAMPLE/reads.fa" > "$OUT/mertally/mertally.out" \
  2> "$OUT/mertally/mertally.err"
# The kill list is the word lines alone: after the echo and totals lines, before the histogram.
awk 'NR > 2 && /^Nmer abundance bins:$/ { exit } NR > 2' "$OUT/mertally/mertally.out" \
  > "$OUT/mertally/kill.txt"
sed -n 2p "$OUT/mertally/mertally.out"
echo "kill list: $(wc -l < "$OUT/mertally/kill.txt") mers in $OUT/mertally/kill.txt"
