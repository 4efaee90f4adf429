#!/bin/sh
# Cuts contigs of a small generated assembly at the checkpoints of a problem file: two forced
# cuts and a close left/right pair that is merged into one checkpoint. The assembly comes from
# the seeded ACE generator of the benchmarks; where that is missing, from the generator of the
# program's test fixtures.
set -e
dir="$OUT/crashcut"
mkdir -p "$dir/qvmtest"
cd "$dir"
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -f "$root/bench/ace/gen_ace.py" ]; then
  python3 "$root/bench/ace/gen_ace.py" --seed 6 --contigs 4 --reads 160 --out sample.ace --qual sample.qual
  cat > problems.txt <<'TXT'
checkpoints of the demo assembly
contig	kind	start	end
Contig1	force	1000	1100
Contig2	left	800	810
Contig2	right	1500	1510
Contig3	force	1500	1600
TXT
else
  mkdir -p fixtures
  python3 "$root/tests/zelka-crashcut/fixtures/make_fixtures.py" fixtures
  mv fixtures/rule1.ace sample.ace
  mv fixtures/reads.qual sample.qual
  rm -r fixtures
  printf 'checkpoints of the demo assembly\ncontig\tkind\tstart\tend\nRule1\tleft\t480\t500\n' > problems.txt
fi
# -M 0 keeps every piece, also those without mate-pair coverage; each new piece is also
# written on its own into qvmtest/.
"$BIN/zelka-crashcut" -a sample.ace -q sample.qual -o split.ace -p problems.txt -M 0 \
  > crashcut.out 2> crashcut.err
echo "crashcut: $(grep -c '^CO ' sample.ace) contigs in, $(grep -c '^CO ' split.ace) out:" \
  $(grep '^CO ' split.ace | cut -d' ' -f2)
echo "split assembly in $dir/split.ace, progress in $dir/crashcut.out, pieces in $dir/qvmtest/"
