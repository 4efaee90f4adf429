"""Writer of small hand-laid ACE assemblies and read-quality files for the golden cases
of the ACE programs. A contig is (name, consensus length, reads); a read is
(name, first, last, orientation, template, direction) with 0-based first and last
consensus indexes. The consensus is drawn from the given random generator, every read
agrees with it, and the base segments tile it.
"""

WIDTH = 60  # consensus and read lines, as some assemblers write them


def lines(text, width=WIDTH):
    return [text[i:i + width] for i in range(0, len(text), width)] or [""]


def segments(reads, length):
    """Base segments: each read supplies the consensus from where the previous
    segment ended to its own last index."""
    out, done = [], -1
    for name, first, last, *_ in sorted(reads, key=lambda r: r[1]):
        assert first <= done + 1, "consensus %d not covered" % (done + 1)
        if last > done:
            out.append((max(first, done + 1), last, name))
            done = last
    assert done == length - 1, out
    return out


def hash_name(name):
    return sum(ord(c) for c in name)


def write_ace(path, contigs, rng, qualities, announced=None):
    """Writes the contigs; appends each read's qualities (in the read's own orientation,
    as sequenced) to `qualities`. `announced` overrides the AS line's contig count."""
    total = sum(len(c[2]) for c in contigs)
    out = ["AS %d %d" % (announced or len(contigs), total), ""]
    for name, length, reads in contigs:
        consensus = "".join(rng.choice("ACGT") for _ in range(length))
        bs = segments(reads, length)
        out.append("CO %s %d %d %d U" % (name, length, len(reads), len(bs)))
        out += lines(consensus) + ["", "BQ"]
        bq = [str(25 + (i * 13) % 40) for i in range(length)]
        out += [" " + " ".join(bq[i:i + 50]) for i in range(0, length, 50)] + [""]
        for read, first, _, orient, *_ in reads:
            out.append("AF %s %s %d" % (read, orient, first + 1))
        for first, last, read in bs:
            out.append("BS %d %d %s" % (first + 1, last + 1, read))
        out.append("")
        for read, first, last, orient, template, direction in reads:
            bases = consensus[first:last + 1]
            n = len(bases)
            out.append("RD %s %d 0 0" % (read, n))
            out += lines(bases) + ["", "QA 1 %d 1 %d" % (n, n)]
            ds = "DS CHROMAT_FILE: %s PHD_FILE: %s.phd.1 TIME: Sat Dec 12 10:00:00 2026" % (read, read)
            if template:
                ds += " TEMPLATE: %s DIRECTION: %s" % (template, direction)
            out += [ds, ""]
            values = [10 + (hash_name(read) + i * 7) % 40 for i in range(n)]
            qualities.append((read, values[::-1] if orient == "C" else values))
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def write_qual(path, qualities):
    with open(path, "w") as f:
        for read, values in qualities:
            f.write(">%s\n" % read)
            for i in range(0, len(values), 25):
                f.write(" ".join(str(v) for v in values[i:i + 25]) + "\n")
