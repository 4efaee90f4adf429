#!/usr/bin/env python3
"""Writes a small seeded sample for the demo: a random genome with a repeat, shotgun reads
from both strands (FASTA with qualities, a vector-screened copy with X runs) and a vector file.

Usage: make_sample_reads.py OUTDIR
"""
import os
import random
import sys

COMP = str.maketrans("ACGT", "TGCA")


def revcomp(s):
    return s.translate(COMP)[::-1]


def write_fasta(path, records, width=60):
    with open(path, "w") as f:
        for name, seq in records:
            f.write(">%s\n" % name)
            for i in range(0, len(seq), width):
                f.write(seq[i:i + width] + "\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(20261212)
    vector = "".join(rng.choice("ACGT") for _ in range(400))
    repeat = "".join(rng.choice("ACGT") for _ in range(300))
    genome = []
    for block in range(10):
        genome.append("".join(rng.choice("ACGT") for _ in range(1700)))
        genome.append(repeat)
    genome = "".join(genome)
    with open(os.path.join(out, "genome.fa"), "w") as f:
        f.write(">genome\n")
        for i in range(0, len(genome), 60):
            f.write(genome[i:i + 60] + "\n")
    write_fasta(os.path.join(out, "vector.fa"), [("demo_vector", vector)])

    reads, screened, quals = [], [], []
    for i in range(240):
        length = rng.randint(500, 800)
        start = rng.randint(0, len(genome) - length)
        seq = genome[start:start + length]
        if rng.random() < 0.5:
            seq = revcomp(seq)
        # Some reads start with vector, as a real clone read does before the insert.
        prefix = vector[rng.randint(0, 300):][:rng.randint(20, 60)] if i % 4 == 0 else ""
        bases = list(prefix + seq)
        q = []
        n = len(bases)
        for j in range(n):
            edge = min(j, n - 1 - j)
            mean = 8 if edge < 25 else 35
            q.append(max(2, min(60, int(rng.gauss(mean, 4)))))
            if rng.random() < 10 ** (-q[-1] / 10.0):
                bases[j] = rng.choice("ACGT")
        read = "".join(bases)
        name = "read%04d" % i
        reads.append((name, read))
        screened.append((name, "X" * len(prefix) + read[len(prefix):]))
        quals.append((name, q))
    write_fasta(os.path.join(out, "reads.fa"), reads)
    write_fasta(os.path.join(out, "reads.fa.screen"), screened)
    with open(os.path.join(out, "reads.fa.qual"), "w") as f:
        for name, q in quals:
            f.write(">%s\n" % name)
            for i in range(0, len(q), 25):
                f.write(" ".join(str(v) for v in q[i:i + 25]) + "\n")


if __name__ == "__main__":
    main()
