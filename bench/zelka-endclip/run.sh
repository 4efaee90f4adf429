#!/bin/sh
# zelka-endclip on the synthetic ~200 MB assembly (bench/ace/gen_ace.py defaults, with its
# read-quality file): a pass-through run (the graph file names no contig of the assembly, so
# the run reads and writes the file and treats nothing) against a run whose graph file names
# both sides of every contig, side by side, with wall time and peak memory of each. The
# trimming runs twice: with the default threshold, where the tails of this densely covered
# assembly lie near the contig ends, and with threshold 25, where many ends are cut off as
# pieces of their own and some contigs are removed.
# Usage: bench/zelka-endclip/run.sh [BIN_DIR]   (default build/bin)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out="$root/bench/out/endclip"
mkdir -p "$out"
cd "$out"
if [ ! -s big.ace ] || [ ! -s big.qual ]; then
  echo "generating the synthetic assembly..."
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --out big.ace --qual big.qual
fi
grep '^CO ' big.ace | awk '{ print "Rep_node: " $2 "_left"; print "Rep_node: " $2 "_right" }' > all-sides.txt
echo "Rep_node: NoSuchContig_leftright" > no-sides.txt

measure() {  # label, then the command; prints wall seconds and peak RSS
  label=$1; shift
  /usr/bin/time -f "%e %M" -o time.txt "$@" > "$label.out" 2> "$label.err"
  read -r wall rss < time.txt
  echo "$label: ${wall} s wall, $((rss / 1024)) MB peak"
  eval "${label}_wall=$wall"
}

echo "input: $(du -m big.ace | cut -f1) MB ACE, $(grep -c '^CO ' big.ace) contigs, $(du -m big.qual | cut -f1) MB qualities"
measure pass "$bin/zelka-endclip" -a big.ace -q big.qual -o pass.ace -g no-sides.txt
for height in 1.5 25; do
  label=trim$(echo "$height" | tr -d .)
  measure "$label" "$bin/zelka-endclip" -a big.ace -q big.qual -o "$label.ace" -g all-sides.txt -c "$height"
  echo "  -c $height: $(grep -c 'SplitContig:' "$label.out") contigs cut," \
    "$(grep -c '	NewC size=' "$label.out") new pieces made, $(grep -c 'Mark for removal' "$label.out") contigs removed," \
    "$(grep -c '^CO ' "$label.ace") contigs written"
  eval "wall=\$${label}_wall"
  awk -v a="$wall" -v b="$pass_wall" 'BEGIN { printf "  time / pass-through time: %.2f\n", a / b }'
done
