#!/bin/sh
# Overlaps of the sample reads against themselves: every read is a source read of the one
# chunk and a query read. The reads are the winclip stage's clipped reads when that stage
# has run (their low-quality ends are masked in lower case, which the overlap finder skips),
# else the raw sample reads. Mers are 24 bases, the size of the mertally stage's kill list;
# with that list, mers seen more than 40 times in all reads (the sample's ten-copy repeat)
# are not used as seeds.
set -e
out="$OUT/seedalign"
mkdir -p "$out"
reads="$SAMPLE/reads.fa"
[ -s "$OUT/winclip/reads.fa.pass" ] && reads="$OUT/winclip/reads.fa.pass"
last=$(($(grep -c '^>' "$reads") - 1))
kill=""
if [ -s "$OUT/mertally/kill.txt" ]; then
  kill="-K $OUT/mertally/kill.txt -Y 40"
fi
echo "reads: $reads; kill list: ${kill:-none}"
# shellcheck disable=SC2086
"$BIN/zelka-seedalign" -s "$reads" -b 0 -e "$last" -O 24 -P 6 $kill -q "$reads" \
  -o "$out/overlaps.graph" > "$OUT/seedalign.log"
grep -E '^(NumReads|Distinct mers|Killed mers|Repeat Cutoff|RepeatFilteredCount)' "$OUT/seedalign.log"
echo "seedalign: $(wc -l < "$out/overlaps.graph") query reads with overlaps," \
  "$(grep -o '{' "$out/overlaps.graph" | wc -l) overlaps in $out/overlaps.graph" \
  "(log: $OUT/seedalign.log)"
