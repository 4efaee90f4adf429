#!/usr/bin/env python3
"""Writes the small ACE assembly that the zelka-scafjoin golden cases read.

Contigs (names chosen to catch lookups by substring):
  Contig10  no mates anywhere                          (an end contig without links fails)
  Contig1   mate T1 with Contig2, T2 with Contig3 (60 kb insert: a long link only)
  Contig2   mates T1 and T3 (with Contig4), one pad in the consensus
  Contig3   only the long link T2
  Contig4   T3, all reads named gnl|ti|... (trace-only)
  Contig5   no mates, 40 bases of consensus
The consensus qualities start and end with a few zeros, so -Q 1 trims them.
Usage: make_fixture_ace.py > asm.ace
"""
import random

rng = random.Random(7)


def seq(n):
    return "".join(rng.choice("ACGT") for _ in range(n))


def contig(name, length, reads, pad_at=None, low_ends=3):
    bases = list(seq(length))
    if pad_at is not None:
        bases[pad_at] = "*"
    cons = "".join(bases)
    quals = []
    nonpad = [i for i, b in enumerate(cons) if b != "*"]
    for k, _ in enumerate(nonpad):
        quals.append(0 if k < low_ends or k >= len(nonpad) - low_ends else 20 + (k % 30))
    return {"name": name, "cons": cons, "bq": quals, "reads": reads}


def read(name, orient, start, length, ds):
    return {"name": name, "orient": orient, "start": start, "length": length, "ds": ds}


def ds(template, direction, insert=3000):
    return "CHROMAT_FILE: x PHD_FILE: x.phd.1 TEMPLATE: %s DIRECTION: %s INSERT_SIZE: %d" % (
        template, direction, insert)


contigs = [
    contig("Contig10", 120, [read("a1", "U", 1, 60, "PHD_FILE: a1"), read("a2", "C", 50, 71, "PHD_FILE: a2")]),
    contig("Contig1", 150, [read("r1f", "U", 1, 80, ds("T1", "fwd")),
                            read("r2f", "U", 60, 91, ds("T2", "fwd", 60000))]),
    contig("Contig2", 130, [read("r1r", "C", 1, 70, ds("T1", "rev")),
                            read("r3f", "U", 40, 91, ds("T3", "fwd"))], pad_at=64),
    contig("Contig3", 110, [read("r2r", "C", 1, 110, ds("T2", "rev", 60000))]),
    contig("Contig4", 100, [read("gnl|ti|1", "C", 1, 100, ds("T3", "rev"))]),
    contig("Contig5", 40, [read("s1", "U", 1, 40, "PHD_FILE: s1")], low_ends=0),
]

out = []
out.append("AS %d %d\n\n" % (len(contigs), sum(len(c["reads"]) for c in contigs)))
for c in contigs:
    cons = c["cons"]
    out.append("CO %s %d %d 1 U\n" % (c["name"], len(cons), len(c["reads"])))
    for i in range(0, len(cons), 50):
        out.append(cons[i:i + 50] + "\n")
    out.append("\nBQ\n")
    for i in range(0, len(c["bq"]), 50):
        out.append(" " + " ".join(str(v) for v in c["bq"][i:i + 50]) + "\n")
    out.append("\n")
    for r in c["reads"]:
        out.append("AF %s %s %d\n" % (r["name"], r["orient"], r["start"]))
    out.append("BS 1 %d %s\n\n" % (len(cons), c["reads"][0]["name"]))
    for r in c["reads"]:
        b = cons[r["start"] - 1:r["start"] - 1 + r["length"]]
        out.append("RD %s %d 0 0\n%s\n\n" % (r["name"], len(b), b))
        out.append("QA 1 %d 1 %d\nDS %s\n\n" % (len(b), len(b), r["ds"]))
print("".join(out), end="")
