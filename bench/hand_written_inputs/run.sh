#!/bin/sh
# The readers of the hand-written inputs, zelka-crashcut's problem file and
# zelka-scafjoin's scaffold graph, on large generated files (make_inputs.py):
# instruction counts under callgrind (deterministic, unlike wall time while
# other work runs), for one build or two side by side. Each run reads its file
# and stops: zelka-crashcut is given an ACE file that does not exist (it reads
# the problem file first, then fails to open the assembly); the graph names no
# contig of the small test assembly, so zelka-scafjoin reads it, looks every
# contig up and refuses it. A whole zelka-crashcut run on the small test
# assembly with the first 5000 checkpoints (none names one of its contigs:
# nothing is cut, the warning counts them) shows the rest of the checkpoints'
# way, whose merging of left and right checkpoints takes time quadratic in
# their number.
# Usage: bench/hand_written_inputs/run.sh BIN_DIR [BASE_BIN_DIR [COUNT]]
#   COUNT: checkpoints and contig lines (default 1000000)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
count=${3:-1000000}
bin=$(cd "$1" && pwd)
base=${2:+$(cd "$2" && pwd)}
out="$root/bench/out/hand_written_inputs"
mkdir -p "$out"
cd "$out"
if [ ! -s "problems.$count.txt" ] || [ ! -s "scaffolds.$count.graph" ]; then
  python3 "$here/make_inputs.py" "$count" "problems.$count.txt" "scaffolds.$count.graph"
fi
head -n 5002 "problems.$count.txt" > problems.5000.txt
echo "inputs: $(wc -l < "problems.$count.txt") problem-file lines, $(wc -l < "scaffolds.$count.graph") graph lines"

instructions() {  # the command; prints the instructions it ran
  rm -f callgrind.out
  valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$@" > run.out 2> run.err || true
  callgrind_annotate callgrind.out 2> /dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
}

measure() {  # label, bin dir
  crashcut=$(instructions "$2/zelka-crashcut" -a missing.ace -p "problems.$count.txt" -o out.ace)
  scafjoin=$(instructions "$2/zelka-scafjoin" -a "$root/tests/zelka-scafjoin/fixtures/asm.ace" \
                          -g "scaffolds.$count.graph" -o out.fa)
  whole=$(instructions "$2/zelka-crashcut" -a "$root/tests/zelka-crashcut/fixtures/multi.ace" \
                       -p problems.5000.txt -o out.ace)
  echo "$1: problem file $crashcut instructions, scaffold graph $scafjoin instructions," \
       "whole run with 5000 checkpoints $whole instructions"
  eval "${1}_crashcut=$crashcut ${1}_scafjoin=$scafjoin ${1}_whole=$whole"
}

measure build "$bin"
[ -n "$base" ] || exit 0
measure base "$base"
awk -v a="$build_crashcut" -v b="$base_crashcut" -v c="$build_scafjoin" -v d="$base_scafjoin" \
    -v e="$build_whole" -v f="$base_whole" \
  'BEGIN { printf "build / base: problem file %.4f, scaffold graph %.4f, whole run %.4f\n", a / b, c / d, e / f }'
