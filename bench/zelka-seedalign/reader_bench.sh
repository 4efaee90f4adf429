#!/bin/sh
# The FASTA reader of zelka-seedalign alone, on the reads of run_bench.sh (100,000 source and
# 100,000 query reads of 500-1000 bases, about 78 MB each): the source file scanned to its last
# read (-b 99999 -e 99999) and every query read read and skipped without a sample (-S 0).
# Best wall and processor time of RUNS runs per build, the builds taking turns; with
# INSTRUCTIONS=1 (and valgrind installed) the instructions of one run of each, a figure a busy
# machine does not change.
# Usage: bench/zelka-seedalign/reader_bench.sh BIN_DIR [REFERENCE_BIN_DIR]
# Environment: RUNS (default 10), INSTRUCTIONS (default 0).
set -e
here=$(cd "$(dirname "$0")" && pwd)
bins=""
for bin in "$@"; do bins="$bins $(cd "$bin" && pwd)"; done
set -- $bins
out="$here/../out/seedalign"
runs=${RUNS:-10}
mkdir -p "$out"
cd "$out"
[ -s source.fa ] && [ -s query.fa ] || python3 "$here/gen_reads.py" .
cat source.fa query.fa > /dev/null  # into the page cache

run() {  # bin dir: prints "wall processor" of one run
  /usr/bin/time -f "%e %U %S" -o time.txt "$1/zelka-seedalign" -s source.fa -b 99999 -e 99999 \
    -S 0 -O 24 -q query.fa -o /dev/null > /dev/null
  awk '{ print $1, $2 + $3 }' time.txt
}

: > times
i=0
while [ $i -lt "$runs" ]; do
  v=0
  for bin in "$@"; do
    echo "$v $(run "$bin")" >> times
    v=$((v + 1))
  done
  i=$((i + 1))
done
awk '{ if (!($1 in wall) || $2 < wall[$1]) wall[$1] = $2
       if (!($1 in cpu) || $3 < cpu[$1]) cpu[$1] = $3 }
     END { for (v = 0; v in wall; v++)
             printf "build %d: best wall %.3f s (%+.1f%%), processor %.3f s (%+.1f%%)\n",
                    v, wall[v], 100 * (wall[v] / wall[0] - 1), cpu[v], 100 * (cpu[v] / cpu[0] - 1) }' times
if [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null; then
  v=0
  for bin in "$@"; do
    count=$(valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
      "$bin/zelka-seedalign" -s source.fa -b 99999 -e 99999 -S 0 -O 24 -q query.fa -o /dev/null \
      2>&1 > /dev/null | sed -n 's/.*I *refs: *//p' | tr -d ,)
    echo "build $v: $count instructions"
    v=$((v + 1))
  done
fi
