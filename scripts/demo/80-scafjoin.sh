#!/bin/sh
# Joins the contigs of a small generated assembly into two scaffolds (the second with a
# reverse-complemented contig) and adds the contigs left out of every scaffold as entries
# of their own.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
dir="$OUT/scafjoin"
mkdir -p "$dir"
cd "$dir"
python3 "$root/bench/ace/gen_ace.py" --seed 8 --contigs 6 --reads 240 --out sample.ace
# Contig names of the generated file, in file order.
set -- $(grep '^CO ' sample.ace | cut -d' ' -f2)
cat > scaffolds.graph <<TXT
SCAFFOLD:	demo1	30000
$1:	1	8000	+
$2:	8200	16000	+
$3:	16100	24000	-
SCAFFOLD:	demo2	20000
$4:	1	9000	-
$5:	9500	18000	+
TXT
"$BIN/zelka-scafjoin" -a sample.ace -g scaffolds.graph -o scaffolds.fa -q -s 0 -U -M 500 \
  > scafjoin.out 2> scafjoin.err
echo "scafjoin: $(grep -c '^>' scaffolds.fa) sequences:" $(grep '^>' scaffolds.fa | tr -d '>')
echo "sequences in $dir/scaffolds.fa (.qual, .scaffold), progress in $dir/scafjoin.out"
