#!/bin/sh
# Builds and runs the sequence library micro-benchmarks (Release).
# Usage: sh bench/sequence/run.sh [extra google-benchmark flags]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/bench/out/sequence-build"
cmake -S "$root/bench/sequence" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j4 >/dev/null
exec "$build/sequence_bench" --benchmark_repetitions=1 "$@"
