# Shell functions shared by the ACE benchmarks that time one driver built
# against several checkouts (bench/ace/read_bench/run.sh,
# bench/ace/quality_bench/run.sh). Sourced; they use $here (read_bench's
# project directory), $out (the benchmark's output directory) and set $drivers.

# Builds TARGET of the read_bench project once per checkout, this one ($root)
# first, and lists the drivers in $drivers in that order.
build_drivers() {  # TARGET CHECKOUT...
  target=$1
  shift
  drivers=""
  n=0
  for source in "$root" "$@"; do
    source=$(cd "$source" && pwd)
    build="$out/build-$n"
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DACE_SOURCE_ROOT="$source" > /dev/null
    cmake --build "$build" -j2 --target "$target" > /dev/null
    echo "version $n: $source ($(git -C "$source" rev-parse --short HEAD 2>/dev/null || echo '?'))"
    drivers="$drivers $build/$target"
    n=$((n + 1))
  done
}

# The versions take turns, ROUNDS rounds of `driver -n RUNS ARGS...` each;
# then the best wall and processor times of each version, against version 0's.
take_turns() {  # ROUNDS RUNS ARGS...
  rounds=$1
  runs=$2
  shift 2
  : > "$out/times"
  round=0
  while [ $round -lt "$rounds" ]; do
    v=0
    for driver in $drivers; do
      "$driver" -n "$runs" "$@" | sed "s/^/$v /" >> "$out/times"
      v=$((v + 1))
    done
    round=$((round + 1))
  done
  # Lines "v file: best W ms median M ms processor P ms ...".
  awk '{ if (!($1 in wall) || $4 < wall[$1]) wall[$1] = $4
         if (!($1 in cpu) || $10 < cpu[$1]) cpu[$1] = $10 }
       END { for (v = 0; v in wall; v++)
               printf "  version %d: wall %.2f ms (%+.1f%%), processor %.2f ms (%+.1f%%)\n",
                      v, wall[v], 100 * (wall[v] / wall[0] - 1), cpu[v], 100 * (cpu[v] / cpu[0] - 1) }' \
    "$out/times"
}

# With INSTRUCTIONS=1 (and valgrind installed), each version's instructions
# per reading, the difference of a run of two readings and one of one: a
# figure a busy machine does not change. Printed in units of SCALE, named
# UNIT ("thousand instructions per read").
count_instructions() {  # SCALE UNIT ARGS...
  scale=$1
  unit=$2
  shift 2
  [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null || return 0
  v=0
  for driver in $drivers; do
    one=$(instructions_of "$driver" 1 "$@")
    two=$(instructions_of "$driver" 2 "$@")
    echo "  version $v: $(( (two - one) / scale )) $unit"
    v=$((v + 1))
  done
}

instructions_of() {  # DRIVER READINGS ARGS...
  driver=$1
  readings=$2
  shift 2
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$driver" -n "$readings" "$@" 2>&1 > /dev/null | sed -n 's/.*I *refs: *//p' | tr -d ,
}
