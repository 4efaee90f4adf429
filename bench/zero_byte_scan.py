#!/usr/bin/env python3
"""Cost of the zero-byte check in the three block readers: vlq-mertally (FASTA on standard
input), zelka-graphgroup (overlap graph) and zelka-winclip (reads and qualities), each on about
100 MB of seeded input made by the programs' own benchmark generators (kept in
bench/out/zero_byte/ and read from the page cache).

Each program runs RUNS times (default 15), alternating with the reference build when one is
given; the best wall time and the best CPU time (user + system, of the program alone) are
printed, with the change against the reference. Wall times on a loaded machine scatter
widely; with --instructions each program also runs once under valgrind's cachegrind, whose
instruction count does not depend on the load.

Usage: zero_byte_scan.py BIN_DIR [REFERENCE_BIN_DIR] [--runs N] [--instructions]
"""
import argparse
import os
import re
import resource
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "out", "zero_byte")

# About 100 MB each: 90 M bases of 150-base reads; 200,000 graph lines of about 15 overlaps;
# 33,000 Sanger-like reads (sequence and quality files together).
INPUTS = [
    ("reads.fa", ["vlq-mertally/make_reads.py", "reads.fa", "90000000"]),
    ("overlaps.graph", ["zelka-graphgroup/make_graph.py", "overlaps.graph", "200000"]),
    ("clip.qual", ["zelka-winclip/make_reads.py", "clip", "33000"]),
]

# Program, its arguments, the file on its standard input.
PROGRAMS = [
    ("vlq-mertally", ["24", "33554432", "1", "0", "2"], "reads.fa"),
    ("zelka-graphgroup", ["-f", "overlaps.graph", "-p", "bins"], None),
    ("zelka-winclip", ["clip"], None),
]


def make_inputs():
    os.makedirs(OUT, exist_ok=True)
    for name, generator in INPUTS:
        if not os.path.exists(os.path.join(OUT, name)):
            subprocess.run([sys.executable, os.path.join(HERE, generator[0])] + generator[1:],
                           cwd=OUT, check=True)
    for name in ("reads.fa", "overlaps.graph", "clip", "clip.qual"):  # into the page cache
        with open(os.path.join(OUT, name), "rb") as f:
            while f.read(1 << 24):
                pass


def run(command, stdin_name):
    """Wall and CPU seconds of one run."""
    stdin = open(os.path.join(OUT, stdin_name), "rb") if stdin_name else subprocess.DEVNULL
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, cwd=OUT, stdin=stdin, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if stdin_name:
        stdin.close()
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def instructions(command, stdin_name):
    stdin = open(os.path.join(OUT, stdin_name), "rb") if stdin_name else subprocess.DEVNULL
    result = subprocess.run(["valgrind", "--tool=cachegrind", "--cache-sim=no",
                             "--cachegrind-out-file=/dev/null"] + command,
                            cwd=OUT, stdin=stdin, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"I\s+refs:\s+([\d,]+)", result.stderr).group(1).replace(b",", b""))


def change(value, reference):
    return "%+.2f%%" % (100.0 * (value - reference) / reference)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin")
    parser.add_argument("reference", nargs="?")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--instructions", action="store_true")
    opts = parser.parse_args()
    builds = [os.path.abspath(opts.bin)] + ([os.path.abspath(opts.reference)] if opts.reference else [])
    make_inputs()
    sizes = {name: os.path.getsize(os.path.join(OUT, name)) >> 20
             for name in ("reads.fa", "overlaps.graph", "clip", "clip.qual")}
    print("inputs (MB): vlq-mertally %d, zelka-graphgroup %d, zelka-winclip %d" % (
        sizes["reads.fa"], sizes["overlaps.graph"], sizes["clip"] + sizes["clip.qual"]))
    for program, args, stdin_name in PROGRAMS:
        best = [[float("inf"), float("inf")] for _ in builds]
        for _ in range(opts.runs):
            for i, build in enumerate(builds):
                wall, cpu = run([os.path.join(build, program)] + args, stdin_name)
                best[i] = [min(best[i][0], wall), min(best[i][1], cpu)]
        line = "%-16s best of %d: %.3f s wall, %.3f s CPU" % (program, opts.runs, best[0][0], best[0][1])
        if opts.reference:
            line += "; reference %.3f s wall (%s), %.3f s CPU (%s)" % (
                best[1][0], change(best[0][0], best[1][0]), best[1][1], change(best[0][1], best[1][1]))
        print(line, flush=True)
        if opts.instructions:
            counts = [instructions([os.path.join(build, program)] + args, stdin_name) for build in builds]
            line = "%-16s instructions: %d" % (program, counts[0])
            if opts.reference:
                line += "; reference %d (%s)" % (counts[1], change(counts[0], counts[1]))
            print(line, flush=True)


if __name__ == "__main__":
    main()
