#!/usr/bin/env python3
"""Seeded synthetic ACE assembly for benchmarks and demos.

Writes an ACE file of --contigs contigs holding --reads reads of --min-len to
--max-len padded bases. Most reads come in mate pairs named in their DS lines
(TEMPLATE:, DIRECTION:, INSERT_SIZE:), the forward read uncomplemented left of
its complemented reverse mate; a few pairs are split across two contigs and a
few reads have no mate. About one consensus position in a hundred is a pad.
With --qual, also writes the matching read-quality file (one value per
unpadded base, in the read's sequencing orientation).

The defaults (2,000 contigs, 200,000 reads of 600-900 bases) give about
200 MB; smaller values give small files for demos and tests.
"""
import argparse
import random
import sys

BASES = "ACGT"
COMPLEMENT = str.maketrans("ACGTacgt*", "TGCAtgca*")


def wrap(text, width=50):
    return "\n".join(text[i:i + width] for i in range(0, len(text), width))


def make_consensus(rng, length, pad_rate):
    bases = rng.choices(BASES, k=length)
    for i in range(length):
        if rng.random() < pad_rate:
            bases[i] = "*"
    if bases[0] == "*":
        bases[0] = "A"
    return "".join(bases)


def read_bases(rng, consensus, start, length):
    """The padded read over consensus[start-1 : start-1+length], a few
    substitutions and lower-case bases, pads kept where the consensus has them."""
    bases = list(consensus[start - 1:start - 1 + length])
    for _ in range(max(1, length // 150)):
        i = rng.randrange(length)
        if bases[i] != "*":
            bases[i] = rng.choice(BASES)
    return "".join(bases)


class Read:
    __slots__ = ("name", "start", "length", "complemented", "template", "direction", "insert")

    def __init__(self, name, start, length, complemented, template, direction, insert):
        self.name = name
        self.start = start
        self.length = length
        self.complemented = complemented
        self.template = template
        self.direction = direction
        self.insert = insert


def plan(rng, args):
    """Contig lengths and the reads of each contig (positions and mates)."""
    lengths = [rng.randint(args.min_contig, args.max_contig) for _ in range(args.contigs)]
    contigs = [[] for _ in range(args.contigs)]
    total = 0
    template = 0
    while total < args.reads:
        contig = total * args.contigs // args.reads
        length = lengths[contig]
        len1 = min(rng.randint(args.min_len, args.max_len), length)
        name = "tpl%07d" % template
        if rng.random() < args.single_rate or total + 1 == args.reads:
            start = rng.randint(1, length - len1 + 1)
            contigs[contig].append(Read(name + ".s", start, len1, "U", None, None, 0))
            total += 1
        else:
            len2 = min(rng.randint(args.min_len, args.max_len), length)
            insert = rng.randint(max(len1, len2) + 100, max(max(len1, len2) + 100, length))
            insert = min(insert, length)
            left = rng.randint(1, length - insert + 1)
            contigs[contig].append(Read(name + ".f", left, len1, "U", name, "fwd", insert))
            other = contig
            if rng.random() < args.split_rate:
                other = (contig + 1) % args.contigs
            other_length = lengths[other]
            len2 = min(len2, other_length)
            if other == contig:
                right = left + insert - len2
            else:
                right = rng.randint(1, other_length - len2 + 1)
            contigs[other].append(Read(name + ".r", right, len2, "C", name, "rev", insert))
            total += 2
        template += 1
    return lengths, contigs


def base_segments(reads, length):
    segments = []
    position = 1
    for read in sorted(reads, key=lambda r: r.start):
        end = read.start + read.length - 1
        if end >= position:
            segments.append((max(position, read.start), min(end, length), read.name))
            position = end + 1
        if position > length:
            break
    return segments


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default="-", help="ACE output file (default: stdout)")
    parser.add_argument("--qual", help="also write the read-quality file here")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--contigs", type=int, default=2000)
    parser.add_argument("--reads", type=int, default=200000)
    parser.add_argument("--min-len", type=int, default=600)
    parser.add_argument("--max-len", type=int, default=900)
    parser.add_argument("--min-contig", type=int, default=2000)
    parser.add_argument("--max-contig", type=int, default=4000)
    parser.add_argument("--pad-rate", type=float, default=0.01)
    parser.add_argument("--split-rate", type=float, default=0.05)
    parser.add_argument("--single-rate", type=float, default=0.1)
    args = parser.parse_args()
    if args.contigs < 1 or args.reads < 1 or args.min_len < 1 or args.max_len < args.min_len:
        parser.error("need at least one contig and read, and 1 <= min-len <= max-len")
    args.min_contig = max(args.min_contig, args.max_len + 200)
    args.max_contig = max(args.max_contig, args.min_contig)

    rng = random.Random(args.seed)
    lengths, contigs = plan(rng, args)
    out = sys.stdout if args.out == "-" else open(args.out, "w", buffering=1 << 20)
    qual = open(args.qual, "w", buffering=1 << 20) if args.qual else None
    quality_words = [str(q) for q in range(10, 61)]

    out.write("AS %d %d\n\n" % (args.contigs, sum(len(c) for c in contigs)))
    for index, reads in enumerate(contigs):
        length = lengths[index]
        consensus = make_consensus(rng, length, args.pad_rate)
        segments = base_segments(reads, length)
        name = "Contig%d" % (index + 1)
        out.write("CO %s %d %d %d U\n%s\n\n" % (name, length, len(reads), len(segments),
                                              wrap(consensus)))
        values = rng.choices(quality_words, k=length - consensus.count("*"))
        lines = [" ".join(values[i:i + 50]) for i in range(0, len(values), 50)]
        out.write("BQ\n" + "\n".join(lines) + "\n\n")
        out.write("".join("AF %s %s %d\n" % (r.name, r.complemented, r.start) for r in reads))
        out.write("".join("BS %d %d %s\n" % s for s in segments))
        out.write("\n")
        for read in reads:
            bases = read_bases(rng, consensus, read.start, read.length)
            ds = "CHROMAT_FILE: %s PHD_FILE: %s.phd.1 TIME: Sat Dec 12 10:00:00 2026" % (
                read.name, read.name)
            if read.template:
                ds += " TEMPLATE: %s DIRECTION: %s INSERT_SIZE: %d" % (
                    read.template, read.direction, read.insert)
            out.write("RD %s %d 0 0\n%s\n\nQA 1 %d 1 %d\nDS %s\n\n" % (
                read.name, read.length, wrap(bases), read.length, read.length, ds))
            if qual:
                unpadded = bases.replace("*", "")
                if read.complemented == "C":
                    unpadded = unpadded.translate(COMPLEMENT)[::-1]
                values = rng.choices(quality_words, k=len(unpadded))
                qual.write(">%s\n%s\n" % (read.name, "\n".join(
                    " ".join(values[i:i + 25]) for i in range(0, len(values), 25))))
        out.write("\n")
    if out is not sys.stdout:
        out.close()
    if qual:
        qual.close()


if __name__ == "__main__":
    main()
