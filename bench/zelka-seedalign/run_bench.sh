#!/bin/sh
# zelka-seedalign benchmarks on seeded reads (see gen_reads.py): a 60 Mb random genome with
# repeat families, 100,000 source and 100,000 query reads of 500-1000 bases.
#   1. index build of the source chunk: processor time and peak memory;
#   2. query phase with a kill list from vlq-mertally: reads per second of processor time;
#   3. all against all on the source reads, side by side with minimap2 -x ava-pb -t 1,
#      with the recall of both against the known read positions.
# Usage: bench/zelka-seedalign/run_bench.sh [BIN_DIR]   (default build/bin)
# The machine may be shared: timings are noisy, compare the side-by-side runs of one run.
set -e
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../../build/bin}" && pwd)
out="$here/../out/seedalign"
mkdir -p "$out"
cd "$out"
[ -s source.fa ] && [ -s query.fa ] || python3 "$here/gen_reads.py" .

measure() {  # label, output file, command...: processor time, wall time, peak memory
  label=$1
  output=$2
  shift 2
  /usr/bin/time -v "$@" > "$output" 2> "$label.time"
  awk -v label="$label" -F': ' '/User time/ { u = $2 } /System time/ { s = $2 }
       /Elapsed/ { e = $2 } /Maximum resident/ { m = $2 }
       END { printf "%-22s cpu %7.2f s  wall %s  peak %6.0f MB\n", label, u + s, e, m / 1024 }' \
      "$label.time"
}

# Kill list: canonical 32-mers seen at least 20 times in all reads.
if [ ! -s kill.txt ]; then
  cat source.fa query.fa | "$bin/vlq-mertally" 32 100000007 0 0 20 > mertally.out 2> mertally.err
  awk 'NR > 2 && /^Nmer abundance bins:$/ { exit } NR > 2' mertally.out > kill.txt
fi
echo "kill list: $(wc -l < kill.txt) mers"

echo "== 1. index build (100,000 source reads)"
measure index index.log "$bin/zelka-seedalign" -s source.fa -b 0 -e 99999 -o index.graph
grep -E '^(Distinct mers|Hash create time)' index.log

echo "== 2. query phase (100,000 query reads, kill list)"
measure query query.log "$bin/zelka-seedalign" -s source.fa -b 0 -e 99999 -K kill.txt \
  -q query.fa -o query.graph
grep -E '^(Killed mers|Repeat Cutoff|Query Time)' query.log
awk '/^Query Time = / { printf "query phase: %.0f reads/s of processor time\n", 100000 / $4 }' query.log
python3 "$here/evaluate.py" graph query.graph source.fa query.fa

echo "== 3. all against all on the source reads"
measure seedalign-ava ava.log "$bin/zelka-seedalign" -s source.fa -b 0 -e 99999 -K kill.txt \
  -q source.fa -o ava.graph
measure minimap2-ava ava.paf minimap2 -x ava-pb -t 1 source.fa source.fa
python3 "$here/evaluate.py" graph ava.graph source.fa
python3 "$here/evaluate.py" paf ava.paf source.fa
awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' seedalign-ava.time > a
awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { print u + s }' minimap2-ava.time > b
echo "processor time ratio seedalign / minimap2: $(paste a b | awk '{ printf "%.2f", $1 / $2 }')"
rm -f a b
