#!/bin/sh
# Contig splitting on the synthetic ~200 MB assembly (bench/ace/gen_ace.py
# defaults, seed 1, with its read-quality file): the time to read the file
# against the time to cut 500 contigs at one region each, in one run, plus
# peak memory. The machine may be shared: the figures are noisy.
# Usage: bench/ace/split_bench/run.sh
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/bench/out/ace-split"
mkdir -p "$out"
cmake -S "$here" -B "$out/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$out/build" -j4 > /dev/null
cd "$out"
if [ ! -s big.ace ] || [ ! -s big.qual ]; then
  echo "generating the synthetic assembly..."
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --out big.ace --qual big.qual
fi
echo "input: $(du -mL big.ace | cut -f1) MB ACE, $(du -mL big.qual | cut -f1) MB qualities"
/usr/bin/time -f "peak memory: %M KB, wall %e s" "$out/build/split_bench" big.ace big.qual 500 1000 > split.out
echo "cuts: $(grep -c 'SplitContig:' split.out)"
