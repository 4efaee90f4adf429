#!/bin/sh
# Clips the sample reads by quality windows and vector words. The program names its inputs and
# outputs after a base name (reads.fa, reads.fa.screen, reads.fa.qual -> reads.fa.pass and
# reads.fa.pass.qual), so the inputs are linked into the stage's own directory first.
set -e
dir="$OUT/winclip"
mkdir -p "$dir"
for f in reads.fa reads.fa.screen reads.fa.qual; do
  ln -sf "$SAMPLE/$f" "$dir/$f"
done
cd "$dir"
# Screened copy by suffix, unscreened bases from reads.fa itself, qualities from reads.fa.qual;
# 10-base words of the vector file are searched in the first 50 bases of every read.
"$BIN/zelka-winclip" -S .screen -V "$SAMPLE/vector.fa" reads.fa > winclip.out 2> winclip.err
# Reads written, and bases kept (upper case) out of all bases written.
awk '/^>/ { reads++; next } { total += length($0); kept += gsub(/[ACGTN]/, "&") }
     END { printf "clipped reads: %d written, %d of %d bases kept\n", reads, kept, total }' \
  reads.fa.pass
echo "passed reads in $dir/reads.fa.pass, qualities in $dir/reads.fa.pass.qual"
