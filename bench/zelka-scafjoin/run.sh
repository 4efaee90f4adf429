#!/bin/sh
# zelka-scafjoin on the synthetic 200 MB assembly with 500 scaffolds of 4 contigs, side by
# side with a run that only reads the assembly (no scaffold graph).
# Usage: bench/zelka-scafjoin/run.sh BIN_DIR   (writes into bench/out/scafjoin/)
set -e
bin=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/bench/out/scafjoin"
mkdir -p "$out"
cd "$out"
[ -f big.ace ] || python3 "$root/bench/ace/gen_ace.py" --seed 1 --out big.ace
# 500 scaffolds of 4 consecutive contigs, every other one reverse-complemented.
grep '^CO ' big.ace | cut -d' ' -f2 | awk '
  NR <= 2000 { s = int((NR - 1) / 4); if ((NR - 1) % 4 == 0) printf "SCAFFOLD:\tS%d\t40000\n", s;
               printf "%s:\t%d\t%d\t%s\n", $1, ((NR - 1) % 4) * 10000 + 1, ((NR - 1) % 4) * 10000 + 9000, (NR % 2 ? "+" : "-") }' > big.graph
# The time line goes to standard error with the programs' own warnings; keep only it.
t() { /usr/bin/time -f "TIME %e s, %M KB peak" "$@" 2>&1 >/dev/null | grep "^TIME"; }
echo "read only:"
t "$bin/zelka-scafjoin" -a big.ace -o readonly.fa
echo "500 scaffolds of 4 contigs:"
t "$bin/zelka-scafjoin" -a big.ace -g big.graph -o scaffolds.fa -q -s 0 -U -M 0
echo "scaffolds written: $(grep -c '^>' scaffolds.fa)"
