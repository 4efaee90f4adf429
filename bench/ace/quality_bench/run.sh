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

instructions() {  # driver, readings
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$1" -n "$2" "$data/big.ace" "$data/big.qual" 2>&1 > /dev/null | sed -n 's/.*I *refs: *//p' | tr -d ,
}

drivers=""
n=0
for source in "$root" "$@"; do
  source=$(cd "$source" && pwd)
  build="$out/build-$n"
  # The driver is built by the project of the ACE reader benchmark.
  cmake -S "$here/../read_bench" -B "$build" -DCMAKE_BUILD_TYPE=Release -DACE_SOURCE_ROOT="$source" > /dev/null
  cmake --build "$build" -j2 --target quality_bench > /dev/null
  echo "version $n: $source ($(git -C "$source" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  drivers="$drivers $build/quality_bench"
  n=$((n + 1))
done

cat "$data/big.ace" "$data/big.qual" > /dev/null  # into the page cache
echo "big.qual: $(du -kL "$data/big.qual" | cut -f1) KB"
: > "$out/times"
round=0
while [ $round -lt "$rounds" ]; do
  v=0
  for driver in $drivers; do
    "$driver" -n "$runs" "$data/big.ace" "$data/big.qual" | sed "s/^/$v /" >> "$out/times"
    v=$((v + 1))
  done
  round=$((round + 1))
done
# "v file: best W ms median M ms processor P ms values N"
awk '{ if (!($1 in wall) || $4 < wall[$1]) wall[$1] = $4
       if (!($1 in cpu) || $10 < cpu[$1]) cpu[$1] = $10 }
     END { for (v = 0; v in wall; v++)
             printf "  version %d: wall %.2f ms (%+.1f%%), processor %.2f ms (%+.1f%%)\n",
                    v, wall[v], 100 * (wall[v] / wall[0] - 1), cpu[v], 100 * (cpu[v] / cpu[0] - 1) }' \
  "$out/times"
if [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null; then
  v=0
  for driver in $drivers; do
    one=$(instructions "$driver" 1)
    two=$(instructions "$driver" 2)
    echo "  version $v: $(( (two - one) / 1000000 )) million instructions per reading"
    v=$((v + 1))
  done
fi
