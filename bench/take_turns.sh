# Shell functions shared by the benchmarks that compare one program's run across builds
# (bench/zelka-seedalign/reader_bench.sh, bench/vlq-mertally/reader_bench.sh,
# bench/zelka-winclip/reader_bench.sh). Sourced; they use $out (the benchmark's output
# directory). The caller defines run_build BIN_DIR WRAPPER..., which runs the program of
# the build in BIN_DIR once on the benchmark input behind the WRAPPER words (a timer, a
# profiler), its outputs thrown away.

# The bin directories given, as absolute paths, in $bins (build 0 first).
set_bins() {  # BIN_DIR...
  bins=""
  for bin in "$@"; do bins="$bins $(cd "$bin" && pwd)"; done
}

# The builds take turns, RUNS rounds (default 10) of one run each; then the best wall and
# processor times of each build, against build 0's.
take_turns() {
  : > "$out/times"
  round=0
  while [ $round -lt "${RUNS:-10}" ]; do
    v=0
    for bin in $bins; do
      run_build "$bin" /usr/bin/time -f "%e %U %S" -o "$out/time.txt"
      echo "$v $(awk '{ print $1, $2 + $3 }' "$out/time.txt")" >> "$out/times"
      v=$((v + 1))
    done
    round=$((round + 1))
  done
  awk '{ if (!($1 in wall) || $2 < wall[$1]) wall[$1] = $2
         if (!($1 in cpu) || $3 < cpu[$1]) cpu[$1] = $3 }
       END { for (v = 0; v in wall; v++)
               printf "build %d: best wall %.3f s (%+.1f%%), processor %.3f s (%+.1f%%)\n",
                      v, wall[v], 100 * (wall[v] / wall[0] - 1), cpu[v], 100 * (cpu[v] / cpu[0] - 1) }' \
    "$out/times"
}

# With INSTRUCTIONS=1 (and valgrind installed), the instructions of one run of each build,
# against build 0's: a figure a busy machine does not change.
count_instructions() {
  [ "${INSTRUCTIONS:-0}" = 1 ] && command -v valgrind > /dev/null || return 0
  v=0
  first=""
  for bin in $bins; do
    run_build "$bin" valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
      --log-file="$out/valgrind.txt"
    count=$(sed -n 's/.*I *refs: *//p' "$out/valgrind.txt" | tr -d ,)
    [ -n "$first" ] || first=$count
    awk -v v=$v -v n="$count" -v f="$first" \
      'BEGIN { printf "build %d: %.0f instructions (%+.2f%%)\n", v, n, 100 * (n / f - 1) }'
    v=$((v + 1))
  done
}
