#!/usr/bin/env python3
"""Seeded large hand-written inputs for the reader benchmark: a problem file of
COUNT checkpoints (two heading lines, then forced, left/right and other kinds, a
blank line now and then) and a scaffold graph of COUNT contig lines in scaffolds
of 2 to 8 contigs (a comment line before the first header, orientation + or -),
named ctgN: none is a contig of the small test assembly, nor a part of a name of it.

Usage: make_inputs.py COUNT PROBLEMS GRAPH
"""
import random
import sys


def write_problems(path, count, rng):
    kinds = ["force", "left", "right", "suspect", "forcesplit"]
    with open(path, "w") as out:
        out.write("checkpoints of a large assembly\ncontig\tkind\tstart\tend\n")
        for i in range(count):
            start = rng.randint(0, 200000)
            sep = "\t" if i % 3 else " "
            out.write("Contig%d%s%s%s%d%s%d\n" % (rng.randint(1, 50000), sep, rng.choice(kinds), sep,
                                                start, sep, start + rng.randint(10, 5000)))
            if i % 1000 == 999:
                out.write("\n")


def write_graph(path, count, rng):
    with open(path, "w") as out:
        out.write("# scaffolds of a large assembly\n")
        written = 0
        scaffold = 0
        while written < count:
            contigs = min(rng.randint(2, 8), count - written)
            lines, position = [], 1
            for _ in range(contigs):
                length = rng.randint(500, 20000)
                lines.append("ctg%d:\t%d\t%d\t%s\n" % (rng.randint(1, 50000), position,
                                                          position + length - 1, rng.choice("+-")))
                position += length + rng.randint(50, 2000)
            out.write("SCAFFOLD:\tScaffold%d\t%d\n" % (scaffold, position))
            out.writelines(lines)
            written += contigs
            scaffold += 1


def main():
    count = int(sys.argv[1])
    write_problems(sys.argv[2], count, random.Random(30))
    write_graph(sys.argv[3], count, random.Random(31))


if __name__ == "__main__":
    main()
