#!/bin/sh
# Builds the profile benchmark (Release) and runs it on the synthetic ACE file
# of bench/ace/gen_ace.py (seed 1: 2,000 contigs, 200,000 reads, about 200 MB),
# after wc -l on the same file for scale. Peak memory from /usr/bin/time -v.
# Usage: sh bench/ace/profiles/run.sh [sampleContigs]
set -e
root=$(cd "$(dirname "$0")/../../.." && pwd)
build="$root/bench/out/ace-profiles-build"
ace="$root/bench/out/ace/synthetic.ace"
if [ ! -f "$ace" ]; then
  mkdir -p "$(dirname "$ace")"
  python3 "$root/bench/ace/gen_ace.py" --seed 1 --out "$ace"
fi
cmake -S "$root/bench/ace/profiles" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 >/dev/null
ls -l "$ace"
echo "wc -l:"
/usr/bin/time -f "  %e s elapsed, %M KB peak" wc -l "$ace"
echo "profiles_bench:"
/usr/bin/time -f "  %e s elapsed, %M KB peak" "$build/profiles_bench" "$ace" "${1:-20}" >/dev/null
