#!/usr/bin/env python3
"""Real-assembly check of zelka-endclip.

Trims contig ends of an assembler-written ACE file of the lambda phage (with its
read-quality file) for the sides that a graph file names, and reads the output
with Biopython's ACE parser, an independent reader. The assembler's contig
names hold "_", which a graph line cannot name, so the check runs on a copy
(in a temporary directory) whose contig names lose their "_".

Independently of the program, the check computes each named contig's template
coverage from the mate pairs of its DS lines, the tails where a 20-base window
of it first reaches the threshold from each requested side, and the reads of
the left, middle and right piece (a read ending before the left tail stays
left, one starting after the right tail goes right, all others go to the
middle). It then checks, for -M 1000 and -M 0:

- the printed tails and decisions agree with those computed here;
- every piece that holds reads and is at least -M long is written under its
  name (L, M, R appended) with exactly its reads, placed as before relative to
  each other, and every other piece is not written;
- the contigs the graph file does not name are written unchanged; the output
  holds the input contigs in order (a kept left piece in its contig's place),
  then the kept middle and right pieces in the order they were made;
- every input read is in exactly one output contig, or in a contig flagged
  for removal, or in a piece dropped by -M; the AS line counts what is written.

Usage: lambda_trim_check.py PROGRAM DATA_DIR   (exit status 77: Biopython or DATA_DIR missing, outside CI)
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import peers  # noqa: E402

try:
    from Bio.Sequencing import Ace
except ImportError:
    peers.missing("Biopython")

GRAPH = """assembly graph of the lambda contigs
Rep_node: lambdac1
Rep_node: lambdac2_right
Rep_node: lambdac3_left
Rep_node: lambdac3_right
Rep_node: lambdac4_right
Rep_node: lambdac5_leftright
Rep_node: lambdac6_left
Rep_node: lambdarepc8_leftright
Edge: lambdac11 lambdac12 left right
"""
WINDOW, HEIGHT = 20, 8.0
MIN_SPAN = 1500


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(ok, message):
    if not ok:
        fail(message)


def graph_sides():
    sides = {}
    for line in GRAPH.splitlines():
        if "Rep_node:" not in line:
            continue
        name = line.split(":", 1)[1].split("_")[0].strip()
        sides[name] = sides.get(name, "") + ("left" if "left" in line else "") + ("right" if "right" in line else "")
    return sides


def load(path):
    contigs, order = {}, []
    for c in Ace.parse(open(path)):
        reads = [(af.name, af.coru, af.padded_start, r.rd.sequence, r.ds.template if r.ds else "")
                 for af, r in zip(c.af, c.reads)]
        check(len(reads) == c.nreads == len(c.af), "%s: read counts differ" % c.name)
        contigs[c.name] = {"sequence": c.sequence, "quality": c.quality, "reads": reads}
        order.append(c.name)
    check(len(order) == len(contigs), path + ": duplicate contig names")
    return contigs, order


def template_coverage(contig):
    """Facing mate pairs (left read uncomplemented, right read complemented)
    count from the left read's 1-based start to the right read's start plus
    length, both taken as 0-based indexes."""
    length = len(contig["sequence"])
    templates = {}
    for name, coru, start, bases, template in contig["reads"]:
        if template.strip():
            templates.setdefault(template, []).append((start, coru, len(bases)))
    coverage = [0] * (length + 1)
    for reads in templates.values():
        check(len(reads) <= 2, "a template with more than two reads in one contig")
        if len(reads) != 2:
            continue
        left, right = sorted(reads, key=lambda r: r[0])  # stable: the first read wins ties
        if left[1] != "U" or right[1] != "C":
            continue
        first, last = max(left[0], 0), max(right[0] + right[2], 0)
        if first < length:
            coverage[first] += 1
            coverage[min(last, length - 1) + 1] -= 1
    out, running = [], 0
    for value in coverage[:length]:
        running += value
        out.append(running)
    return out


def passes(total):
    return total / WINDOW >= HEIGHT


def left_tail(values):
    for i in range(len(values)):
        if passes(sum(values[i:i + WINDOW])):
            return i
    return -1


def right_tail(values):
    n = len(values)
    for k in range(n):
        p = n - 1 - k
        if passes(sum(values[max(0, p - WINDOW + 1):p + 1])):
            return p
    return -1


def expected_treatment(contig, sides):
    profile = template_coverage(contig)
    length = len(contig["sequence"])
    left = left_tail(profile) if "left" in sides else 0
    right = right_tail(profile) if "right" in sides else length
    removed = (left <= 0 and right <= 0) or (left > 0 and right > 0 and right < length and right - left < MIN_SPAN)
    pieces = {"L": [], "M": [], "R": []}
    for read in contig["reads"]:
        first = read[2] - 1
        last = first + len(read[3]) - 1
        pieces["L" if last < left else "R" if first > right else "M"].append(read)
    return left, right, removed, pieces


def run(program, workdir, ace, qual, extra):
    out = os.path.join(workdir, "out.ace")
    command = [program, "-a", ace, "-q", qual, "-o", out, "-g", "graph.txt", "-c", str(HEIGHT)] + extra
    result = subprocess.run(command, cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True)
    check(result.returncode == 0, "exit status %d: %s" % (result.returncode, result.stderr[-2000:]))
    return out, result.stdout


def main():
    program, data = os.path.abspath(sys.argv[1]), peers.shared_data(os.path.abspath(sys.argv[2]))
    source = os.path.join(data, "mira_lambda", "lambda_out.ace")
    qual = os.path.join(data, "mira_lambda", "reads.fasta.qual")
    sides = graph_sides()
    with tempfile.TemporaryDirectory() as work:
        with open(source) as f:
            text = re.sub(r"\blambda_(rep_)?c(\d+)\b",
                          lambda m: "lambda" + ("rep" if m.group(1) else "") + "c" + m.group(2), f.read())
        ace = os.path.join(work, "lambda.ace")
        with open(ace, "w") as f:
            f.write(text)
        with open(os.path.join(work, "graph.txt"), "w") as f:
            f.write(GRAPH)
        before, before_order = load(ace)
        check(set(sides) <= set(before), "the graph names contigs the assembly does not hold")
        all_reads = sorted(r[0] for c in before.values() for r in c["reads"])

        for min_keep in (1000, 0):
            label = "-M %d" % min_keep
            out, stdout = run(program, work, ace, qual, ["-M", str(min_keep)])
            after, after_order = load(out)
            with open(out) as f:
                announced = [int(v) for v in f.readline().split()[1:3]]
            written = sorted(r[0] for c in after.values() for r in c["reads"])
            check(announced == [len(after), len(written)], label + ": AS line does not count what is written")
            check(len(set(written)) == len(written), label + ": a read is written twice")

            untreated = [name for name in before_order if name not in sides]
            check([n for n in after_order if n in untreated] == untreated, label + ": untreated contigs missing or moved")
            for name in untreated:
                check(after[name] == before[name], "%s: %s changed" % (label, name))
                check("Skipping contig %s\n" % name in stdout, "%s: %s not reported skipped" % (label, name))

            accounted = set(r[0] for name in untreated for r in before[name]["reads"])
            # Input order, a kept left piece in its contig's place, then the
            # kept middle and right pieces in the order they were made.
            expected_order, appended = [], []
            for name in before_order:
                if name not in sides:
                    expected_order.append(name)
                    continue
                contig = before[name]
                left, right, removed, pieces = expected_treatment(contig, sides[name])
                head = "%s\tsides=%s\t%d\tleftTail: %d\trightTail: %d\t" % (
                    name, sides[name], len(contig["sequence"]), left, right)
                check(head in stdout, "%s: %s: expected tails %d and %d" % (label, name, left, right))
                check(name not in after, "%s: %s written under its own name" % (label, name))
                if removed:
                    check(head + "Mark for removal: %s\t size=%d\n" % (name, right - left) in stdout,
                          "%s: %s not marked for removal" % (label, name))
                    for suffix in "LMR":
                        check(name + suffix not in after, "%s: piece of removed %s written" % (label, name))
                    accounted |= set(r[0] for r in contig["reads"])
                    continue
                sizes = re.search(r"^C\.size=(\d+) NewC1\.size=(\d+) NewC2\.size=(\d+)$",
                                  stdout[stdout.index(head):], re.M)
                sizes = dict(zip("LMR", (int(v) for v in sizes.groups())))
                for suffix in "LMR":
                    reads = pieces[suffix]
                    kept = bool(reads) and sizes[suffix] >= min_keep
                    piece = name + suffix
                    if not kept:
                        check(piece not in after, "%s: %s written, should be dropped" % (label, piece))
                        accounted |= set(r[0] for r in reads)
                        continue
                    check(piece in after, "%s: %s not written" % (label, piece))
                    got = after[piece]
                    check(len(got["sequence"]) == sizes[suffix], "%s: %s length differs" % (label, piece))
                    check([r[0] for r in got["reads"]] == [r[0] for r in reads],
                          "%s: %s holds other reads" % (label, piece))
                    # The left piece keeps its place; the others are re-based
                    # so that their leftmost read starts at 0.
                    shift = 0 if suffix == "L" else min(r[2] for r in reads)
                    check([(r[1], r[2] - shift, r[3]) for r in reads] == [(r[1], r[2], r[3]) for r in got["reads"]],
                          "%s: %s reads moved or changed" % (label, piece))
                    accounted |= set(r[0] for r in reads)
                    (expected_order if suffix == "L" else appended).append(piece)
            expected_order += appended
            check(after_order == expected_order, "%s: contigs %s, expected %s" % (label, after_order, expected_order))
            check(set(written) <= set(all_reads), label + ": unknown reads written")
            missing = set(all_reads) - set(written)
            check(missing <= accounted and accounted == set(all_reads),
                  label + ": reads lost that no rule drops: %s" % sorted(missing - accounted)[:5])
            print("%s: %d contigs, %d reads written, %d removed or dropped"
                  % (label, len(after), len(written), len(missing)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
