#!/bin/sh
# The ACE reader alone (the parse into the model), on the largest shared ACE
# file and on a seeded synthetic assembly of about 100 MB (bench/ace/gen_ace.py,
# seed 1, 1,000 contigs, 100,000 reads). Each checkout named on the command
# line (another version of the project, e.g. a git worktree of an earlier
# commit) gets the same driver, built against its reader; the versions take
# turns, ROUNDS rounds of RUNS reads per file each, and the best wall and
# processor times of all rounds are printed per version, with how they
# compare with the first version's. The machine may be shared: the figures
# are noisy (processor time less so), compare them within one run.
# With INSTRUCTIONS=1 (and valgrind installed) each version's instructions
# per read are counted too (the difference of a run of two reads and one of
# one): a figure a busy machine does not change.
# Usage: bench/ace/read_bench/run.sh [OTHER_CHECKOUT...]
# Environment: ROUNDS (default 5), RUNS (default 8), INSTRUCTIONS (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/bench/out/ace-read"
rounds=${ROUNDS:-5}
runs=${RUNS:-8}
mkdir -p "$out"

. "$here/../versions.sh"
build_drivers read_bench "$@"

synthetic="$out/synthetic-100mb.ace"
if [ ! -s "$synthetic" ]; then
  echo "generating the synthetic assembly..."
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --contigs 1000 --reads 100000 --out "$synthetic"
fi
shared=${ZELKA_SHARED_DATA:-$root/../shared/data}
largest=$(ls -S "$shared"/ace/*.ace* "$shared"/*/*.ace 2>/dev/null | head -n 1)

for file in $largest "$synthetic"; do
  cat "$file" > /dev/null  # every version starts from the page cache
  echo "$(basename "$file"): $(du -kL "$file" | cut -f1) KB"
  take_turns "$rounds" "$runs" "$file"
  count_instructions 1000 "thousand instructions per read" "$file"
done
