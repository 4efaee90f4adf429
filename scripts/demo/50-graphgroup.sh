#!/bin/sh
# Bins the sample reads along their overlap graph. The graph is the one the
# seedalign stage wrote under $OUT/seedalign/ (plain or gzip-compressed); when
# that stage has not run, a small graph is derived from the sample reads by
# shared exact 24-mers.
set -e
out="$OUT/graphgroup"
mkdir -p "$out"
graph="$out/overlaps.graph"
: > "$graph"

# Keep only lines shaped like overlap graph records: a name, then "name {".
for f in "$OUT"/seedalign/*; do
  [ -f "$f" ] || continue
  case "$f" in
    *.gz) gzip -dc "$f" ;;
    *) cat "$f" ;;
  esac | grep -E '^[^[:space:]]+[[:space:]]+[^[:space:]]+ \{' >> "$graph" || true
done

if [ -s "$graph" ]; then
  echo "binning the overlap graph of the seedalign stage"
else
  echo "no overlap graph from the seedalign stage; deriving one from the sample reads"
  python3 - "$SAMPLE/reads.fa" "$graph" <<'PY'
import sys

K = 24
COMP = str.maketrans("ACGT", "TGCA")

def read_fasta(path):
    name, lines, reads = None, [], []
    for line in open(path):
        line = line.strip()
        if line.startswith(">"):
            if name:
                reads.append((name, "".join(lines)))
            name, lines = line[1:].split()[0], []
        else:
            lines.append(line)
    if name:
        reads.append((name, "".join(lines)))
    return reads

reads = read_fasta(sys.argv[1])
index = {}
for s, (_, seq) in enumerate(reads):
    for j in range(0, len(seq) - K + 1):
        index.setdefault(seq[j:j + K], []).append((s, j))

with open(sys.argv[2], "w") as out:
    for q, (qname, qseq) in enumerate(reads):
        found = {}
        for orient, seq in (("f", qseq), ("r", qseq.translate(COMP)[::-1])):
            for i in range(0, len(seq) - K + 1, 8):
                for s, j in index.get(seq[i:i + K], ()):
                    if s != q and s not in found:
                        sseq = reads[s][1]
                        left = i - j                              # query reaches past the source's left end
                        right = (len(seq) - i) - (len(sseq) - j)  # ... and past its right end
                        span = min(i, j) + min(len(seq) - i, len(sseq) - j)
                        found[s] = "%s {%d,%d,%d,%d,%s,0}" % (reads[s][0], span, span, left, right, orient)
        if found:
            out.write(qname + "\t" + "".join(p + "\t" for p in found.values()) + "\n")
PY
fi

cd "$out"
"$BIN/zelka-graphgroup" -c 8 -m 5 -f overlaps.graph > graphgroup.log
echo "graphgroup: $(grep -c '^Bin' bin.fonlog) bins, $(wc -l < bin.fon) reads binned; see $out/bin.fonlog and $out/bin.fon"
