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

# The instructions DRIVER runs to read FILE N times (valgrind counts them).
instructions() {
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$1" -n "$2" "$3" 2>&1 > /dev/null | sed -n 's/.*I *refs: *//p' | tr -d ,
}

# One build of the driver per checkout: this one first.
drivers=""
n=0
for source in "$root" "$@"; do
  source=$(cd "$source" && pwd)
  build="$out/build-$n"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DACE_SOURCE_ROOT="$source" > /dev/null
  cmake --build "$build" -j4 > /dev/null
  echo "version $n: $source ($(git -C "$source" rev-parse --short HEAD 2>/dev/null || echo '?'))"
  drivers="$drivers $build/read_bench"
  n=$((n + 1))
done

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
  round=0
  : > "$out/times"
  while [ $round -lt "$rounds" ]; do
    v=0
    for driver in $drivers; do
      "$driver" -n "$runs" "$file" | sed "s/^/$v /" >> "$out/times"
      v=$((v + 1))
    done
    round=$((round + 1))
  done
  # The best wall and processor times of each version, against version 0's.
  awk '{ if (!($1 in wall) || $4 < wall[$1]) wall[$1] = $4
         if (!($1 in cpu) || $10 < cpu[$1]) cpu[$1] = $10 }
       END { for (v = 0; v in wall; v++)
               printf "  version %d: wall %.2f ms (%+.1f%%), processor %.2f ms (%+.1f%%)\n",
                      v, wall[v], 100 * (wall[v] / wall[0] - 1), cpu[v], 100 * (cpu[v] / cpu[0] - 1) }' \
    "$out/times"
  if [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null; then
    v=0
    for driver in $drivers; do
      one=$(instructions "$driver" 1 "$file")
      two=$(instructions "$driver" 2 "$file")
      echo "  version $v: $(( (two - one) / 1000 )) thousand instructions per read"
      v=$((v + 1))
    done
  fi
done
