#!/usr/bin/env python3
"""Writes a seeded overlap graph for benchmarking zelka-graphgroup: READS reads tiled
along a genome, each line a read followed by about EDGES overlaps with its neighbours
(one line per read, every pair ended by a tab).

Usage: make_graph.py OUTFILE [READS [EDGES]]
"""
import random
import sys


def main():
    path = sys.argv[1]
    reads = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    edges = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    rng = random.Random(20261212)
    names = ["GBX%07d.%s" % (i, "b1" if i % 2 else "g1") for i in range(reads)]
    rng.shuffle(names)  # ids in order of first sight differ from the layout order
    starts = sorted(rng.randrange(0, reads * 60) for _ in range(reads))
    reach = edges // 2 + 1
    with open(path, "w", buffering=1 << 22) as out:
        for i in range(reads):
            pairs = []
            lo, hi = max(0, i - reach), min(reads, i + reach + 1)
            for j in rng.sample(range(lo, hi), min(edges, hi - lo)):
                if j == i:
                    continue
                shift = starts[j] - starts[i]
                span = 700 - abs(shift) // 2
                pairs.append("%s {%d,%d,%d,%d,%s,%d}\t" % (
                    names[j], span, span - rng.randrange(8), -shift, shift - rng.randrange(50),
                    "f" if rng.random() < 0.5 else "r", 0 if rng.random() < 0.9 else rng.randrange(30)))
            out.write(names[i] + "\t" + "".join(pairs) + "\n")


if __name__ == "__main__":
    main()
