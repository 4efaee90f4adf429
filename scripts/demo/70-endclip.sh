#!/bin/sh
# Trims the low-coverage ends of contigs of a small generated assembly, for the contig sides
# that a graph file names: one contig on its left, one on its right, one on both (it is left
# with too short a well-covered stretch and is removed); the fourth is not named and is kept as
# it is. The assembly comes from the seeded ACE generator of the benchmarks; where that is
# missing, from the generator of the program's test fixtures.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="$OUT/endclip"
mkdir -p "$dir"
cd "$dir"
if [ -f "$root/bench/ace/gen_ace.py" ]; then
  python3 "$root/bench/ace/gen_ace.py" --seed 7 --contigs 4 --reads 160 --out sample.ace --qual sample.qual
  cat > graph.txt <<'TXT'
Rep_node: Contig1_left
Rep_node: Contig2_right
Rep_node: Contig3_leftright
TXT
  # A high coverage threshold, so that the tails lie more than a read length inside the ends
  # of this densely covered sample.
  options="-c 14 -M 500"
else
  mkdir -p fixtures
  python3 "$root/tests/zelka-endclip/fixtures/make_fixtures.py" fixtures
  mv fixtures/trim.ace sample.ace
  mv fixtures/reads.qual sample.qual
  rm -r fixtures
  printf 'Rep_node: Right1_right\nRep_node: Left1_left\n' > graph.txt
  options="-M 1000"
fi
"$BIN/zelka-endclip" -a sample.ace -q sample.qual -o trimmed.ace -g graph.txt $options \
  > endclip.out 2> endclip.err
echo "endclip: $(grep -c '^CO ' sample.ace) contigs in, $(grep -c '^CO ' trimmed.ace) out:" \
  $(grep '^CO ' trimmed.ace | cut -d' ' -f2)
grep -o 'Mark for removal: [^	]*' endclip.out | sed 's/Mark for removal: /  removed: /' || true
echo "trimmed assembly in $dir/trimmed.ace, progress in $dir/endclip.out"
