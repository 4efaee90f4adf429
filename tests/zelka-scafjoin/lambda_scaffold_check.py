#!/usr/bin/env python3
"""Real-assembly check of zelka-scafjoin.

Places the contigs of an assembler-written ACE file of the lambda phage along the lambda
genome, writes that order and orientation as a scaffold graph, runs zelka-scafjoin and checks
that the one scaffold it writes, with its N runs taken out, is the concatenation of the
contigs' quality-trimmed, depadded consensus in graph order and orientation, and that its
quality file matches base for base.

Usage: lambda_scaffold_check.py PROGRAM DATA_DIR   (exit status 77: DATA_DIR missing, outside CI)
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import peers  # noqa: E402

COMP = str.maketrans("ACGTacgt", "TGCAtgca")


def revcomp(s):
    return s.translate(COMP)[::-1]


def read_ace(path):
    """Consensus and padded BQ values per contig, in file order."""
    contigs = []
    lines = open(path).read().split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("CO "):
            name = lines[i].split()[1]
            i += 1
            cons = []
            while lines[i].strip():
                cons.append(lines[i].strip())
                i += 1
            cons = "".join(cons)
            while not lines[i].startswith("BQ"):
                i += 1
            i += 1
            values = []
            while lines[i].strip():
                values += [int(v) for v in lines[i].split()]
                i += 1
            padded, k = [], 0
            for base in cons:
                if base == "*":
                    padded.append(0)
                else:
                    padded.append(values[k])
                    k += 1
            contigs.append((name, cons, padded))
        i += 1
    return contigs


def trimmed(cons, quals, threshold=1):
    good = [p for p, q in enumerate(quals) if q >= threshold]
    if not good:
        return "", []
    keep = [p for p in range(good[0], good[-1] + 1) if cons[p] != "*"]
    return "".join(cons[p] for p in keep), [quals[p] for p in keep]


def main():
    program, data = sys.argv[1], peers.shared_data(sys.argv[2])
    ace = os.path.join(data, "mira_lambda", "lambda_out.ace")
    genome = "".join(l.strip() for l in open(os.path.join(data, "genomes", "lambda_virus.fa"))
                     if not l.startswith(">")).upper()
    placed = []
    for name, cons, quals in read_ace(ace):
        seq, q = trimmed(cons, quals)
        if len(seq) < 200:
            continue
        probe = seq[len(seq) // 2 - 20:len(seq) // 2 + 20].upper()
        fwd = [m.start() for m in re.finditer("(?=%s)" % probe, genome)]
        rev = [m.start() for m in re.finditer("(?=%s)" % revcomp(probe), genome)]
        if len(fwd) + len(rev) != 1:
            continue  # a repeat or an unplaceable contig
        orient = "+" if fwd else "-"
        middle = (fwd or rev)[0]
        start = max(1, middle - len(seq) // 2)
        placed.append((start, name, orient, seq, q))
    placed.sort()
    if len(placed) < 3:
        print("too few contigs placed: %d" % len(placed))
        return 1

    with tempfile.TemporaryDirectory() as work:
        graph = os.path.join(work, "lambda.graph")
        with open(graph, "w") as f:
            f.write("SCAFFOLD:\tlambda\t%d\n" % len(genome))
            for start, name, orient, seq, _ in placed:
                f.write("%s:\t%d\t%d\t%s\n" % (name, start, start + len(seq) - 1, orient))
        out = os.path.join(work, "out")
        result = subprocess.run([program, "-a", ace, "-g", graph, "-o", out, "-q", "-s", "0"],
                                capture_output=True, text=True)
        if result.returncode != 0:
            print(result.stdout, result.stderr)
            return 1
        kept = [l.split(":")[0] for l in open(out + ".scaffold") if not l.startswith("SCAFFOLD")]
        by_name = {p[1]: p for p in placed}
        expected_seq, expected_q = "", []
        for name in kept:
            _, _, orient, seq, q = by_name[name]
            if orient == "-":
                seq, q = revcomp(seq), q[::-1]
            expected_seq += seq
            expected_q += q
        entries = open(out).read().split(">")[1:]
        if len(entries) != 1:
            print("expected one scaffold, got %d" % len(entries))
            return 1
        body = "".join(entries[0].split("\n")[1:])
        quals = [int(v) for v in "".join(open(out + ".qual").read().split("\n", 1)[1:]).split()]
        without_gaps = [(b, v) for b, v in zip(body, quals) if not (b == "N" and v == 0)]
        got_seq = "".join(b for b, _ in without_gaps)
        got_q = [v for _, v in without_gaps]
        if len(body) != len(quals):
            print("sequence and quality lengths differ")
            return 1
        if got_seq != expected_seq or got_q != expected_q:
            print("scaffold differs from the trimmed contigs (%d vs %d bases)" %
                  (len(got_seq), len(expected_seq)))
            return 1
        if len(kept) < 3:
            print("only %d contigs kept in the scaffold" % len(kept))
            return 1
        print("ok: %d of %d placed contigs joined, %d bases" % (len(kept), len(placed), len(body)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
