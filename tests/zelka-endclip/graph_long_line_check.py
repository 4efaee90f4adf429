#!/usr/bin/env python3
"""Graph-file lines of any length are read whole: a "Rep_node:" line of 400,000
characters (its side word at the very end) and the lines after it, the last one
without a newline, all name their contigs and sides.

Usage: graph_long_line_check.py PROGRAM FIXTURE_DIR
"""
import os
import subprocess
import sys
import tempfile


def main():
    program, fixtures = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "graph.txt"), "w") as f:
            f.write("Rep_node: Long_" + "x" * 400000 + " right\n")
            f.write("Edge: " + "y" * 350000 + " Rep_node\n")
            f.write("Rep_node: Tiny_left\n")
            f.write("Rep_node: Last_left")
        result = subprocess.run(
            [program, "-a", os.path.join(fixtures, "tiny.ace"), "-q", os.path.join(fixtures, "reads.qual"),
             "-o", "out.ace", "-g", "graph.txt", "-M", "0"],
            cwd=work, stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True, timeout=60)
    lines = result.stdout.splitlines()
    expected = ["Reading problem contig names...Adding Long to problem contigs list.",
                "Adding Tiny to problem contigs list.",
                "Adding Last to problem contigs list.",
                "3done."]
    problems = []
    if result.returncode != 0:
        problems.append("exit status %d" % result.returncode)
    if lines[1:5] != expected:
        problems.append("graph lines read as %r" % lines[1:5])
    for entry in ("ProblemContigs\tLong\tright", "ProblemContigs\tTiny\tleft", "ProblemContigs\tLast\tleft"):
        if entry not in lines:
            problems.append("missing %r" % entry)
    if "Tiny\tsides=left\t100\t" not in result.stdout:
        problems.append("Tiny not trimmed on its left side")
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
