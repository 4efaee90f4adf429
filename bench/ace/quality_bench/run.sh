#!/bin/sh
# The read-quality reader alone (records read and given to the reads of an
# assembly) on the synthetic ~200 MB assembly of bench/zelka-crashcut (gen_ace.py
# defaults, seed 1, with its read-quality file). Each checkout named on the
# command line (another version of the project, e.g. a git worktree or an
# extracted earlier commit) gets the same driver, built against its reader; the
# versions take turns, ROUNDS rounds of RUNS readings each, and the best wall and
# processor times are printed per version, against the first version's. With
# INSTRUCTIONS=1 (and valgrind installed) each version's instructions per
# reading are counted too (the difference of a run of two readings and one of
# one): a figure a busy machine does not change.
# Usage: bench/ace/quality_bench/run.sh [OTHER_CHECKOUT...]
# Environment: ROUNDS (default 5), RUNS (default 5), INSTRUCTIONS (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out="$root/bench/out/ace-quality"
data="$root/bench/out/crashcut"
rounds=${ROUNDS:-5}
runs=${RUNS:-5}
mkdir -p "$out" "$data"

if [ ! -s "$data/big.ace" ] || [ ! -s "$data/big.qual" ]; then
  echo "generating the synthetic assembly..."
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --out "$data/big.ace" --qual "$data/big.qual"
fi

here=$(cd "$here/../read_bench" && pwd)  # the drivers' project
. "$here/../versions.sh"
build_drivers quality_bench "$@"

cat "$data/big.ace" "$data/big.qual" > /dev/null  # into the page cache
echo "big.qual: $(du -kL "$data/big.qual" | cut -f1) KB"
take_turns "$rounds" "$runs" "$data/big.ace" "$data/big.qual"
count_instructions 1000000 "million instructions per reading" "$data/big.ace" "$data/big.qual"
