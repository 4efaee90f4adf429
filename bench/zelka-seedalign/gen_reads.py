#!/usr/bin/env python3
"""Seeded reads for the zelka-seedalign benchmarks: a random genome with repeat
families, and source and query reads of 500-1000 bases from both strands.

Usage: gen_reads.py OUTDIR [genome_bases] [source_reads] [query_reads] [seed]
Writes OUTDIR/source.fa and OUTDIR/query.fa (error-free reads).
"""
import os
import random
import sys

BASES = bytes.maketrans(bytes(range(256)), b"ACGT" * 64)
COMPLEMENT = bytes.maketrans(b"ACGT", b"TGCA")


def random_bases(rng, n):
    return rng.randbytes(n).translate(BASES)


def mutate(rng, seq, rate):
    seq = bytearray(seq)
    for _ in range(int(len(seq) * rate)):
        seq[rng.randrange(len(seq))] = b"ACGT"[rng.randrange(4)]
    return bytes(seq)


def make_genome(rng, size, families=40, lengths=(300, 3000), copies=(20, 200)):
    """Random bases with repeat families (by default, about 8% repeats in 60 Mb: 40
    families of 300 to 3000 bases, 20 to 200 copies each), every copy 2% diverged
    from its family."""
    genome = bytearray(random_bases(rng, size))
    for _ in range(families):
        family = random_bases(rng, rng.randint(*lengths))
        for _ in range(rng.randint(*copies)):
            at = rng.randrange(size - len(family))
            genome[at:at + len(family)] = mutate(rng, family, 0.02)
    return bytes(genome)


def sample_read(rng, genome, shortest, longest):
    """A read of `shortest` to `longest` bases from a random place and strand:
    (genome start, bases, "+" or "-")."""
    length = rng.randint(shortest, longest)
    start = rng.randrange(len(genome) - length)
    seq = genome[start:start + length]
    if rng.random() < 0.5:
        return start, seq.translate(COMPLEMENT)[::-1], "-"
    return start, seq, "+"


def write_record(out, header, seq):
    """One FASTA record, 80 bases a line."""
    out.write(b">%s\n" % header)
    for j in range(0, len(seq), 80):
        out.write(seq[j:j + 80] + b"\n")


def write_reads(rng, genome, count, prefix, path):
    with open(path, "wb") as out:
        for i in range(count):
            start, seq, strand = sample_read(rng, genome, 500, 1000)
            write_record(out, b"%s%d %d%s" % (prefix.encode(), i, start, strand.encode()), seq)


def main():
    out = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 60_000_000
    sources = int(sys.argv[3]) if len(sys.argv) > 3 else 100_000
    queries = int(sys.argv[4]) if len(sys.argv) > 4 else 100_000
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 2026
    os.makedirs(out, exist_ok=True)
    rng = random.Random(seed)
    genome = make_genome(rng, size)
    write_reads(rng, genome, sources, "s", os.path.join(out, "source.fa"))
    write_reads(rng, genome, queries, "q", os.path.join(out, "query.fa"))


if __name__ == "__main__":
    main()
