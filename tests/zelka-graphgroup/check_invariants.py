#!/usr/bin/env python3
"""Runs zelka-graphgroup on a seeded graph of a few thousand reads under several
settings and checks the bin invariants:
  - every read is written at most once per pass (exactly once in the default mode);
  - the report's bin sizes agree with the membership file;
  - no bin but the pooled bin 0 exceeds the maximum size plus one (the start read);
  - every default-mode bin (all but the pooled bin 0) lies within one connected
    component of the edges the reader keeps.
Usage: check_invariants.py PROGRAM
"""
import os
import random
import subprocess
import sys
import tempfile

KILL_REPEAT = 12
IGNORE = 35


def make_graph(path, rng):
    """Reads tiled along a few contigs, with overlaps between near neighbours, plus
    noise pairs: weak, repeat-seeded, self and reverse overlaps, and unpaired reads."""
    names = ["rd%05d.b1" % i for i in range(4000)]
    rng.shuffle(names)
    lines = []
    pos = 0
    contigs = [names[i:i + n] for i, n in ((0, 1500), (1500, 900), (2400, 1200), (3600, 400))]
    for contig in contigs:
        for i, name in enumerate(contig):
            pairs = []
            for j in range(max(0, i - 6), min(len(contig), i + 7)):
                if j == i and rng.random() > 0.02:
                    continue
                span = rng.randint(40, 600)
                score = span - rng.choice([0, 0, 1, 3, 10, 40])
                left, right = (j - i) * 50 + rng.randint(-30, 30), (j - i) * 50 + rng.randint(-30, 30)
                seed = rng.choice([0, 0, 0, 5, 12, 13, 40])
                pairs.append("%s {%d,%d,%d,%d,%s,%d}" % (contig[j], span, score, left, right,
                                                          rng.choice("ffr"), seed))
            if rng.random() < 0.02:  # a link into another contig (a repeat)
                pairs.append("%s {500,500,20,20,f,0}" % rng.choice(names))
            if pairs:
                lines.append(name + "\t" + "\t".join(pairs) + "\t")
    rng.shuffle(lines)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def kept_edges(path, left_right_ends):
    """The undirected edges the reader keeps, by its rules on seed, weight and ends."""
    edges = []
    with open(path) as f:
        for line in f:
            tokens = line.split()
            if not tokens:
                continue
            src = tokens[0]
            for name, note in zip(tokens[1::2], tokens[2::2]):
                span, score, left, right, _, seed = note.strip("{}").split(",")
                span, score, left, right, seed = map(int, (span, score, left, right, seed))
                if seed > KILL_REPEAT or name == src:
                    continue
                denominator = span + 3.0 - score
                weight = max(-32768, min(32767, int(3.0 * span / denominator)))
                if weight < IGNORE:
                    continue
                if left_right_ends and left <= 0 and right <= 0:
                    continue
                edges.append((src, name))
    return edges


def components(names, edges):
    parent = {n: n for n in names}

    def root(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n

    for a, b in edges:
        parent[root(a)] = root(b)
    return {n: root(n) for n in names}


def read_bins(membership, report, all_sinks):
    bins = {}
    with open(membership) as f:
        for line in f:
            if all_sinks:
                number, name = "1", line.rstrip("\n")
            else:
                number, name = line.rstrip("\n").split(" ", 1)
            bins.setdefault(int(number), []).append(name)
    sizes = {}
    with open(report) as f:
        for line in f:
            if line.startswith("Bin "):
                words = line.split()
                sizes[int(words[1])] = int(words[3])
    return bins, sizes


def check(program, work, graph, args, all_names, passes):
    failures = []
    subprocess.run([program, "-f", graph] + args, cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    all_sinks = "+A" in args
    left_right_ends = "+E" in args
    max_bin = int(args[args.index("-x") + 1]) if "-x" in args else 99999
    comp = components(all_names, kept_edges(graph, left_right_ends))
    for suffix in passes:
        bins, sizes = read_bins(os.path.join(work, "bin.fon" + suffix),
                                os.path.join(work, "bin.fonlog" + suffix), all_sinks)
        label = "%s%s" % (" ".join(args), suffix)
        members = [n for names in bins.values() for n in names]
        if len(members) != len(set(members)):
            failures.append("%s: a read is written twice" % label)
        if not all_sinks and set(members) != set(all_names):
            failures.append("%s: not every read is binned" % label)
        for number, names in bins.items():
            if sizes.get(number) != len(names):
                failures.append("%s: bin %d has %d reads, report says %s"
                                % (label, number, len(names), sizes.get(number)))
            if number != 0 and len(names) > max_bin + 1:
                failures.append("%s: bin %d has %d reads" % (label, number, len(names)))
            if not all_sinks and number != 0 and len({comp[n] for n in names}) != 1:
                failures.append("%s: bin %d spans several components" % (label, number))
        if not all_sinks and len(bins) < 3:
            failures.append("%s: too few bins to be a useful check" % label)
    return failures


def main():
    program = os.path.abspath(sys.argv[1])
    rng = random.Random(20261212)
    with tempfile.TemporaryDirectory(prefix="graphgroup-inv-") as work:
        graph = os.path.join(work, "overlaps.graph")
        make_graph(graph, rng)
        all_names = set()
        with open(graph) as f:
            for line in f:
                tokens = line.split()
                all_names.add(tokens[0])
                all_names.update(t for t, n in zip(tokens[1::2], tokens[2::2]))
        runs = [
            ([], [""]),
            (["-x", "21", "-m", "5", "-l", "3", "-L", "5"], [".l3", ".l4", ".l5"]),
            (["+E", "-x", "30", "-m", "3", "-e", "3", "-l", "40"], [""]),
            (["-x", "25", "-m", "2", "-l", "-1"], [""]),
            (["+A", "-r", "4"], [""]),
        ]
        failures = []
        for args, passes in runs:
            failures += check(program, work, graph, args, all_names, passes)
        for failure in failures:
            print(failure)
        print("checked %d reads, %d failures" % (len(all_names), len(failures)))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
