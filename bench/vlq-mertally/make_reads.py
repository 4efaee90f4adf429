#!/usr/bin/env python3
"""Writes seeded simulated reads for the mer-count benchmark: a random genome, reads of 150
bases from both strands with an occasional substitution, as 60-column FASTA.

Usage: make_reads.py OUT.fa [TOTAL_BASES] [GENOME_BASES]
"""
import random
import sys

COMP = bytes.maketrans(b"ACGT", b"TGCA")
LETTERS = bytes.maketrans(bytes(range(256)), b"ACGT" * 64)


def main():
    out = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 200_000_000
    genome_len = int(sys.argv[3]) if len(sys.argv) > 3 else 10_000_000
    rng = random.Random(2026)
    genome = rng.randbytes(genome_len).translate(LETTERS)
    length = 150
    written = 0
    n = 0
    with open(out, "wb") as f:
        while written < total:
            start = rng.randrange(genome_len - length)
            read = bytearray(genome[start:start + length])
            if rng.random() < 0.15:
                read[rng.randrange(length)] = b"ACGT"[rng.randrange(4)]
            if rng.random() < 0.5:
                read = bytearray(bytes(read).translate(COMP)[::-1])
            f.write(b">r%d\n%s\n%s\n%s\n" % (n, read[:60], read[60:120], read[120:]))
            written += length
            n += 1


if __name__ == "__main__":
    main()
