#!/usr/bin/env python3
"""End-to-end checks of zelka-seedalign on reads simulated from the lambda genome.

Reads are drawn by a seeded generator (about 3x coverage, both strands). Every
read is both a source read and a query read, and the program runs with -R 1000
(no repeat cutoff). Without sequencing errors, the overlap graph must hold
exactly the true overlaps of at least 100 bases that contain an end of the
query read, with the right orientation, span, score and extensions (shorter
true overlaps may appear too, but only with the right values). With 0.2%
substitutions and masked ends the recall and the share of false overlaps are
printed. Then: -Z output decompresses to the plain output, -f -F output is the
re-keying of the default output, and failures give their statuses.

Usage: lambda_end_to_end.py <zelka-seedalign> <shared data directory>
(reads genomes/lambda_virus.fa there; exit status 77 when it is missing, outside CI)
"""
import gzip
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import peers  # noqa: E402

COMPLEMENT = str.maketrans("ACGTacgt", "TGCAtgca")


def reverse_complement(bases):
    return bases.translate(COMPLEMENT)[::-1]


def read_genome(path):
    with open(path) as f:
        return "".join(line.strip() for line in f if not line.startswith(">")).upper()


def simulate(genome, seed, substitution_rate=0.0, mask=False):
    """Reads of 400-900 bases at about 3x coverage; returns the FASTA text and,
    per read, (name, start, end, forward) of the bases the reader keeps."""
    rng = random.Random(seed)
    reads, fasta = [], []
    total = 0
    while total < 3 * len(genome):
        length = rng.randint(400, 900)
        start = rng.randint(0, len(genome) - length)
        forward = rng.random() < 0.5
        bases = list(genome[start:start + length])
        for i in range(length):
            if rng.random() < substitution_rate:
                bases[i] = rng.choice([b for b in "ACGT" if b != bases[i]])
        bases = "".join(bases)
        left_mask = rng.randint(0, 40) if mask else 0
        right_mask = rng.randint(0, 40) if mask else 0
        end = start + length
        kept_start, kept_end = start + left_mask, end - right_mask
        if not forward:
            bases = reverse_complement(bases)
            left_mask, right_mask = right_mask, left_mask
        text = (bases[:left_mask].lower() + bases[left_mask:length - right_mask]
                + bases[length - right_mask:].lower())
        name = "r%d" % len(reads)
        fasta.append(">%s start=%d\n" % (name, start))
        fasta.extend(text[i:i + 60] + "\n" for i in range(0, length, 60))
        reads.append((name, kept_start, kept_end, forward))
        total += length
    return "".join(fasta), reads


def true_overlaps(reads):
    """(query, source) -> (span, left, right, orientation, holds a query end)
    for every pair of overlapping reads."""
    truth = {}
    for qname, qa, qb, qfwd in reads:
        for sname, sa, sb, sfwd in reads:
            span = min(qb, sb) - max(qa, sa)
            if span <= 0:
                continue
            holds_end = sa <= qa < sb or sa < qb <= sb
            # Extensions in the source's orientation, for the query turned to it.
            left, right = (sa - qa, qb - sb) if sfwd else (qb - sb, sa - qa)
            truth[(qname, sname)] = (span, left, right, "f" if qfwd == sfwd else "r", holds_end)
    return truth


def required(truth):
    """The overlaps that must be found: at least 100 bases, holding an end of
    the query read (the end samples lie there)."""
    return [key for key, value in truth.items() if value[0] >= 100 and value[4]]


def parse_graph(text):
    pairs = {}
    for line in text.splitlines():
        fields = line.split("\t")
        query = fields[0]
        assert fields[-1] == "", "a line must end with a tab: %r" % line
        for pair in fields[1:-1]:
            source, values = pair.split(" ")
            span, score, left, right, orientation, seed = values.strip("{}").split(",")
            pairs[(query, source)] = (int(span), int(score), int(left), int(right), orientation,
                                      int(seed))
    return pairs


def run(program, args, cwd):
    return subprocess.run([program] + args, cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)


def main():
    program = os.path.abspath(sys.argv[1])
    genome_path = os.path.join(peers.shared_data(sys.argv[2]), "genomes", "lambda_virus.fa")
    genome = read_genome(genome_path)
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)

    with tempfile.TemporaryDirectory() as work:
        # Error-free reads: exactly the true overlaps.
        fasta, reads = simulate(genome, 17)
        with open(os.path.join(work, "reads.fa"), "w") as f:
            f.write(fasta)
        last = str(len(reads) - 1)
        base = ["-s", "reads.fa", "-b", "0", "-e", last, "-R", "1000", "-P", "6", "-q", "reads.fa"]
        result = run(program, base + ["-o", "plain.graph"], work)
        check(result.returncode == 0, "plain run failed: %s" % result.stdout[-500:])
        with open(os.path.join(work, "plain.graph")) as f:
            plain_text = f.read()
        found = parse_graph(plain_text)
        truth = true_overlaps(reads)
        for key in required(truth):
            check(key in found, "missing overlap %s %s" % (key, truth[key]))
        for key, values in found.items():
            expected = truth.get(key)
            check(expected is not None, "false overlap %s %s" % (key, values))
            if expected is not None:
                span, left, right, orientation, _ = expected
                check(values[:5] == (span, span, left, right, orientation),
                      "wrong values for %s: %s, expected %s" % (key, values, expected))
        print("error-free reads: %d reads, %d required overlaps, %d reported" %
              (len(reads), len(required(truth)), len(found)))

        # -Z gives the same graph, gzip-compressed under the name given.
        result = run(program, base + ["-o", "zipped.graph", "-Z"], work)
        check(result.returncode == 0, "-Z run failed")
        with gzip.open(os.path.join(work, "zipped.graph"), "rt") as f:
            check(f.read() == plain_text, "-Z output differs from the plain output")

        # -f -F: one line per pair, source first, the stored extensions.
        result = run(program, base + ["-o", "flipped.graph", "-f", "-F"], work)
        check(result.returncode == 0, "-f -F run failed")
        rekeyed = []
        for line in plain_text.splitlines():
            fields = line.split("\t")
            for pair in fields[1:-1]:
                source, values = pair.split(" ")
                rekeyed.append("%s\t%s %s\n" % (source, fields[0], values))
        with open(os.path.join(work, "flipped.graph")) as f:
            check(f.read() == "".join(rekeyed), "-f -F output is not the re-keyed default output")

        # Substitutions and masked ends: recall and false share, reported.
        fasta, noisy = simulate(genome, 23, substitution_rate=0.002, mask=True)
        with open(os.path.join(work, "noisy.fa"), "w") as f:
            f.write(fasta)
        result = run(program, ["-s", "noisy.fa", "-b", "0", "-e", str(len(noisy) - 1), "-R",
                               "1000", "-P", "6", "-q", "noisy.fa", "-o", "noisy.graph"], work)
        check(result.returncode == 0, "noisy run failed")
        with open(os.path.join(work, "noisy.graph")) as f:
            found = parse_graph(f.read())
        truth = true_overlaps(noisy)
        wanted = required(truth)
        recalled = sum(1 for k in wanted if k in found and found[k][4] == truth[k][3])
        false = sum(1 for k in found if k not in truth)
        recall = recalled / len(wanted)
        print("0.2%% substitutions, masked ends: recall %.4f (%d of %d), false share %.4f (%d of %d)"
              % (recall, recalled, len(wanted), false / max(1, len(found)), false, len(found)))
        check(recall > 0.8, "recall of the noisy reads dropped to %.3f" % recall)
        check(false <= len(found) * 0.01, "too many false overlaps on the noisy reads")

        # Failures and their statuses.
        with open(os.path.join(work, "damaged.fa.gz"), "wb") as f:
            f.write(gzip.compress(fasta.encode())[:-200])
        cases = [
            ("missing source", ["-s", "nosuch.fa", "-b", "0", "-e", "1", "-o", "x.graph",
                               "-q", "reads.fa"], 1,
             "nosuch.fa (-s) has some problem."),
            ("missing kill list", base + ["-K", "nosuch.txt", "-o", "x.graph"], 1,
             "nosuch.txt (-K) has some problem."),
            ("damaged source", ["-s", "damaged.fa.gz", "-b", "0", "-e", str(len(noisy)), "-P",
                                "6", "-o", "x.graph", "-q", "reads.fa"], 1,
             "damaged.fa.gz could not be read"),
            ("damaged query", base + ["-o", "d.graph", "damaged.fa.gz", "reads.fa"], 1,
             "damaged.fa.gz could not be read"),
            ("missing query", base + ["-o", "m.graph", "nosuch.fa"], 1,
             "nosuch.fa (query argument) has some problem."),
            ("query list missing", base + ["-o", "l.graph", "-Q", "nosuch.list"], 1,
             "ERROR: Could not open nosuch.list (-Q): No such file or directory."),
            ("output is a directory", base + ["-o", "."], 1, "\n. file open failed: Is a directory.\n"),
            ("no output named", base, 1, "\n file open failed: No such file or directory.\n"),
            ("full disk", base + ["-o", "/dev/full"], 1, "/dev/full could not be written"),
            ("full disk, compressed", base + ["-o", "/dev/full", "-Z"], 1,
             "/dev/full could not be written"),
        ]
        # A failed run leaves the earlier graph of its name as it was.
        earlier = ("d.graph", "m.graph", "l.graph")
        for name in earlier:
            with open(os.path.join(work, name), "w") as f:
                f.write("earlier\n")
        for what, args, status, message in cases:
            result = run(program, args, work)
            check(result.returncode == status,
                  "%s: status %d, expected %d" % (what, result.returncode, status))
            check(message.encode() in result.stdout, "%s: no message %r" % (what, message))
        for name in earlier:
            with open(os.path.join(work, name)) as f:
                check(f.read() == "earlier\n", "a failed run replaced the earlier " + name)

    for failure in failures[:30]:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
