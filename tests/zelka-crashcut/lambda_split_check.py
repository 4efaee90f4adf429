#!/usr/bin/env python3
"""Real-assembly check of zelka-crashcut.

Cuts contigs of an assembler-written ACE file of the lambda phage at checkpoints
of a problem file (forced regions, several regions in one contig given out of
order, a left/right pair, and a contig whose name is a prefix of two others) and
reads the output with Biopython's ACE parser, an independent reader:

- with -M 0 no piece is dropped: every input read is in exactly one output
  contig, each cut contig is replaced by pieces named after it, and every other
  contig is written unchanged;
- with the default -M, pieces without template coverage are dropped: no read is
  written twice, only reads of cut contigs go missing, and the same uncut
  contigs are written unchanged.

Usage: lambda_split_check.py PROGRAM DATA_DIR   (exit status 77: Biopython or DATA_DIR missing, outside CI)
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

PROBLEMS = """problem checkpoints of the lambda assembly
contig kind start end
lambda_c1\tforce\t1000\t1100
lambda_c3 force 12000 12100
lambda_c3 force 5000 5050
lambda_c2 forcesplit 3000 3100
lambda_c5 left 4000 4010
lambda_c5 right 4500 4510
"""
CUT = {"lambda_c1", "lambda_c2", "lambda_c3", "lambda_c5"}
# The pieces written in place of the cut contigs. The second region of
# lambda_c3 lies in the right piece of the first cut, which is cut again. The
# short lambda_c1 holds no whole template, so none of its pieces reaches the
# default minimum size of a piece without template coverage, nor does the
# middle piece of lambda_c3R.
PIECES_ALL = {"lambda_c1L", "lambda_c1M", "lambda_c1R", "lambda_c2L", "lambda_c2R", "lambda_c3L",
              "lambda_c3RL", "lambda_c3RM", "lambda_c3RR", "lambda_c5L", "lambda_c5R"}
PIECES_DEFAULT = PIECES_ALL - {"lambda_c1L", "lambda_c1M", "lambda_c1R", "lambda_c3RM"}


def contigs(path):
    out = {}
    order = []
    for c in Ace.parse(open(path)):
        reads = [r.rd.name for r in c.reads]
        assert len(reads) == c.nreads == len(c.af), c.name
        out[c.name] = (c.sequence, reads, [(a.name, a.coru, a.padded_start) for a in c.af])
        order.append(c.name)
    assert len(order) == len(out), "duplicate contig names"
    return out, order


def as_line(path):
    with open(path) as f:
        return [int(v) for v in f.readline().split()[1:3]]


def run(program, data, workdir, extra):
    ace = os.path.join(data, "mira_lambda", "lambda_out.ace")
    qual = os.path.join(data, "mira_lambda", "reads.fasta.qual")
    out = os.path.join(workdir, "out.ace")
    result = subprocess.run([program, "-a", ace, "-q", qual, "-o", out, "-p", "problems.txt"] + extra,
                            cwd=workdir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            universal_newlines=True)
    assert result.returncode == 0, result.stderr[-2000:]
    return out, result.stdout


def check(ok, message):
    if not ok:
        print("FAIL: " + message)
        sys.exit(1)


def main():
    program, data = os.path.abspath(sys.argv[1]), peers.shared_data(os.path.abspath(sys.argv[2]))
    before, before_order = contigs(os.path.join(data, "mira_lambda", "lambda_out.ace"))
    input_reads = sorted(r for _, reads, _ in before.values() for r in reads)

    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "problems.txt"), "w") as f:
            f.write(PROBLEMS)

        for extra, pieces in ((["-M", "0"], PIECES_ALL), ([], PIECES_DEFAULT)):
            keep_all = pieces is PIECES_ALL
            out, stdout = run(program, data, work, extra)
            after, after_order = contigs(out)
            label = " ".join(extra) or "default -M"
            n_contigs, n_reads = as_line(out)
            written = sorted(r for _, reads, _ in after.values() for r in reads)
            check(n_contigs == len(after), "%s: AS contig count %d, file holds %d" % (label, n_contigs, len(after)))
            check(n_reads == len(written), "%s: AS read count %d, file holds %d" % (label, n_reads, len(written)))
            check(len(set(written)) == len(written), label + ": a read is written twice")

            # Uncut contigs (lambda_c11 and lambda_c12 too, whose names start
            # with lambda_c1) are written unchanged and in input order.
            uncut = [name for name in before_order if name not in CUT]
            check([n for n in after_order if n in uncut] == uncut, label + ": uncut contigs missing or moved")
            for name in uncut:
                check(after[name] == before[name], "%s: %s changed" % (label, name))

            # Every other output contig is a piece of a cut contig, named after it.
            owner = {}
            for name in after:
                if name in uncut:
                    continue
                match = re.fullmatch(r"(lambda_c\d+)([LMR]+)", name)
                check(match and match.group(1) in CUT, "%s: unexpected contig %s" % (label, name))
                owner[name] = match.group(1)
                check(set(after[name][1]) <= set(before[match.group(1)][1]),
                      "%s: piece %s holds reads of another contig" % (label, name))
            for name in CUT:
                check(name not in after, "%s: %s was not cut" % (label, name))
            check(set(owner) == pieces, "%s: pieces %s, expected %s" % (label, sorted(owner), sorted(pieces)))
            check("Merging Checkpoints: lambda_c5 left 4000-4010\tlambda_c5 right 4500-4510" in stdout,
                  label + ": the lambda_c5 checkpoints were not merged")

            cut_reads = {r for name in CUT for r in before[name][1]}
            missing = set(input_reads) - set(written)
            if keep_all:
                check(written == input_reads, label + ": reads lost or added")
            else:
                check(missing <= cut_reads, label + ": reads of uncut contigs lost")
                check(set(written) <= set(input_reads), label + ": unknown reads written")
                # The missing reads are those of the new pieces not added and
                # of the left pieces deleted at the end.
                dropped = sum(int(n) for name, n in re.findall(r"^(\S+)\tNewC size=\d+ NumReads: (\d+)$", stdout, re.M)
                              if not re.search(r"^\tAdd C[12] %s$" % re.escape(name), stdout, re.M))
                for name in re.findall(r"^\tDeleting (\S+)L\.\.\.done\.$", stdout, re.M):
                    cut = stdout.rindex("\t%s\tSplitContig: " % name)
                    dropped += int(re.compile(r"^\tCreads=(\d+)\t", re.M).search(stdout, cut).group(1))
                check(dropped == len(missing), "%s: %d reads missing, dropped pieces held %d" % (label, len(missing), dropped))
            print("%s: %d contigs, %d reads written, %d dropped" % (label, len(after), len(written), len(missing)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
