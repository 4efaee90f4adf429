#!/bin/sh
# Runs every demo stage (scripts/demo/NN-*.sh, in name order) with the built programs on
# sample data made by a seeded generator, and says where the outputs are.
set -e
bin=$(cd "$1" && pwd)
out=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
python3 "$here/demo/make_sample_reads.py" "$out/sample"
for stage in "$here"/demo/[0-9]*.sh; do
  [ -e "$stage" ] || continue
  echo "== $(basename "$stage" .sh)"
  BIN="$bin" OUT="$out" SAMPLE="$out/sample" sh "$stage"
done
echo "Demo outputs are in $out"
