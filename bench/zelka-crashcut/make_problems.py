#!/usr/bin/env python3
"""Seeded problem file of checkpoints over the contigs Contig1..ContigN of the
synthetic assembly: forced regions, close left/right pairs (merged by the
program) and checkpoints of other kinds, COUNT checkpoints in all.

Usage: make_problems.py COUNT CONTIGS MAX_START > problems.txt
"""
import random
import sys


def main():
    count, contigs, max_start = (int(v) for v in sys.argv[1:4])
    rng = random.Random(500)
    lines = ["checkpoints of the synthetic assembly", "contig\tkind\tstart\tend"]
    written = 0
    while written < count:
        contig = "Contig%d" % rng.randint(1, contigs)
        start = rng.randint(0, max_start)
        kind = rng.random()
        if kind < 0.4:
            lines.append("%s\tforce\t%d\t%d" % (contig, start, start + rng.randint(10, 200)))
            written += 1
        elif kind < 0.8 and written + 2 <= count:
            lines.append("%s\tleft\t%d\t%d" % (contig, start, start + 10))
            lines.append("%s\tright\t%d\t%d" % (contig, start + 300, start + 310))
            written += 2
        else:
            lines.append("%s\tsuspect\t%d\t%d" % (contig, start, start + 50))
            written += 1
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
