#!/usr/bin/env python3
"""Writes seeded Sanger-like reads for the zelka-winclip benchmark: BASE (FASTA, 60 bases per
line), BASE.qual (qualities, 25 per line) and BASE.vector (a 3,000-base vector). Reads are
500 to 1,000 bases, low quality at both ends, and every fourth starts with the 20 to 60 vector
bases just before the vector's cloning site.

Usage: make_reads.py BASE COUNT [SEED]
"""
import random
import sys


def main():
    base, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261212)
    # Slicing from large random pools keeps the generator fast enough for a million reads.
    pool = "".join(rng.choice("ACGT") for _ in range(1 << 20))
    vector = "".join(rng.choice("ACGT") for _ in range(3000))
    good = [max(2, min(60, int(rng.gauss(38, 6)))) for _ in range(1 << 16)]
    bad = [max(0, min(60, int(rng.gauss(10, 5)))) for _ in range(1 << 12)]
    qtext = [str(v) for v in range(61)]
    site = 1500
    with open(base + ".vector", "w") as f:
        f.write(">bench_vector\n")
        for i in range(0, len(vector), 60):
            f.write(vector[i:i + 60] + "\n")
    with open(base, "w", buffering=1 << 22) as seq, open(base + ".qual", "w", buffering=1 << 22) as qual:
        for n in range(count):
            length = rng.randint(500, 1000)
            prefix = ""
            if n % 4 == 0:
                prefix = vector[site - rng.randint(20, 60):site]
            start = rng.randint(0, len(pool) - length)
            read = (prefix + pool[start:start + length - len(prefix)])
            head, tail = rng.randint(10, 60), rng.randint(30, 150)
            g = rng.randint(0, len(good) - length)
            b = rng.randint(0, len(bad) - 220)
            q = bad[b:b + head] + good[g:g + length - head - tail] + bad[b + head:b + head + tail]
            name = "bench%07d" % n
            seq.write(">%s\n" % name)
            seq.write("\n".join(read[i:i + 60] for i in range(0, length, 60)))
            seq.write("\n")
            qual.write(">%s\n" % name)
            qual.write("\n".join(" ".join(qtext[v] for v in q[i:i + 25]) for i in range(0, length, 25)))
            qual.write("\n")


if __name__ == "__main__":
    main()
