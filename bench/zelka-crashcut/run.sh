#!/bin/sh
# zelka-crashcut on the synthetic ~200 MB assembly (bench/ace/gen_ace.py defaults, with its
# read-quality file): the pass-through run (no problem file) against a run with a problem
# file of 500 checkpoints, side by side, with wall time and peak memory of each.
# Usage: bench/zelka-crashcut/run.sh [BIN_DIR]   (default build/bin)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out="$root/bench/out/crashcut"
mkdir -p "$out"
cd "$out"
if [ ! -s big.ace ] || [ ! -s big.qual ]; then
  echo "generating the synthetic assembly..."
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --out big.ace --qual big.qual
fi
python3 "$here/make_problems.py" 500 2000 1800 > problems.txt

measure() {  # label, then the command; prints wall seconds and peak RSS
  label=$1; shift
  /usr/bin/time -f "%e %M" -o time.txt "$@" > "$label.out" 2> "$label.err"
  read -r wall rss < time.txt
  echo "$label: ${wall} s wall, $((rss / 1024)) MB peak"
  eval "${label}_wall=$wall"
}

echo "input: $(du -m big.ace | cut -f1) MB ACE, $(grep -c '^CO ' big.ace) contigs, $(du -m big.qual | cut -f1) MB qualities"
measure pass "$bin/zelka-crashcut" -a big.ace -q big.qual -o pass.ace
measure split "$bin/zelka-crashcut" -a big.ace -q big.qual -o split.ace -p problems.txt
echo "split run: $(grep -c 'SplitContig:' split.out) cuts, $(grep -c '^CO ' split.ace) contigs written"
awk -v a="$split_wall" -v b="$pass_wall" 'BEGIN { printf "split / pass-through time: %.2f\n", a / b }'
