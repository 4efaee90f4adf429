#!/usr/bin/env python3
"""Recall of read overlaps against the truth of the seeded reads (their headers
hold the genome start and strand), for a zelka-seedalign graph and a minimap2
PAF file.

Usage: evaluate.py graph|paf FILE READS.fa [READS2.fa]
With one read file the pairs are unordered (all against all, self pairs
left out); with two, the first file holds the source reads and the second the
query reads, and only overlaps that hold an end of the query count as
required. Overlaps of at least 100 bases are required; a reported pair whose
reads do not overlap in the genome is false.
"""
import bisect
import sys


def load_reads(path):
    reads = {}
    with open(path) as f:
        for line in f:
            if line.startswith(">"):
                name, where = line[1:].split()[:2]
                start = int(where[:-1])
                reads[name] = [start, start, where[-1]]
            else:
                reads[name][1] += len(line.strip())
    return reads


def overlapping_pairs(queries, sources, min_span, need_query_end):
    """Pairs (query, source) overlapping by at least min_span bases."""
    by_start = sorted((s, e, n) for n, (s, e, _) in sources.items())
    starts = [s for s, _, _ in by_start]
    longest = max(e - s for s, e, _ in by_start)
    pairs = set()
    for qname, (qa, qb, _) in queries.items():
        i = bisect.bisect_left(starts, qa - longest)
        while i < len(by_start) and by_start[i][0] < qb:
            sa, sb, sname = by_start[i]
            i += 1
            if sname == qname or min(qb, sb) - max(qa, sa) < min_span:
                continue
            if need_query_end and not (sa <= qa < sb or sa < qb <= sb):
                continue
            pairs.add((qname, sname))
    return pairs


def reported_pairs(kind, path):
    pairs = set()
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if kind == "paf":
                pairs.add((fields[0], fields[5]))
            else:
                for pair in fields[1:]:
                    if pair:
                        pairs.add((fields[0], pair.split(" ")[0]))
    return pairs


def main():
    kind, path = sys.argv[1], sys.argv[2]
    sources = load_reads(sys.argv[3])
    queries = load_reads(sys.argv[4]) if len(sys.argv) > 4 else sources
    together = len(sys.argv) <= 4
    found = {p for p in reported_pairs(kind, path) if p[0] != p[1]}
    if together:
        found = {tuple(sorted(p)) for p in found}
    required = overlapping_pairs(queries, sources, 100, not together)
    anything = overlapping_pairs(queries, sources, 1, False)
    if together:
        required = {tuple(sorted(p)) for p in required}
        anything = {tuple(sorted(p)) for p in anything}
    recalled = len(required & found)
    false = len(found - anything)
    print("%s: %d pairs reported, recall %.4f (%d of %d overlaps of 100+ bases), %d false"
          % (path, len(found), recalled / max(1, len(required)), recalled, len(required), false))


if __name__ == "__main__":
    main()
