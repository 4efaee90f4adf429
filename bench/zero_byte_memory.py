#!/usr/bin/env python3
"""Memory and time of a refused zero-byte line in the readers on the shared line reader.

The input is a gzip file of about 1 MB that holds 1 GiB of zero bytes and no line end (made
once with zlib, streamed, and kept in bench/out/zero_byte/zeros.gz). Each reader is given it
in place of one sound input of a small run of the tests' fixtures: the ACE file, the
read-quality file, the problem file and the rep-node graph of zelka-crashcut, the rep-node
graph of zelka-endclip, the scaffold graph of zelka-scafjoin, the source, query, kill list
and query list of zelka-seedalign. Every run must refuse it with the zero-byte message and
status 1. The peak resident memory (/usr/bin/time -v, "Maximum resident set size") and the
wall time of each run are printed, for each build given (a build of today's sources and, for
comparison, one of an earlier commit).

Usage: zero_byte_memory.py BIN_DIR [OTHER_BIN_DIR...]
"""
import os
import re
import subprocess
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(HERE, "out", "zero_byte")
ZEROS = os.path.join(OUT, "zeros.gz")
TESTS = os.path.join(ROOT, "tests")


def make_zeros():
    if os.path.exists(ZEROS):
        return
    os.makedirs(OUT, exist_ok=True)
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)  # 31: a gzip header and trailer
    block = bytes(1 << 20)
    with open(ZEROS + ".part", "wb") as out:
        for _ in range(1024):
            out.write(packer.compress(block))
        out.write(packer.flush())
    os.rename(ZEROS + ".part", ZEROS)


def fixture(program, name):
    return os.path.join(TESTS, program, "fixtures", name)


# A name and the command line of each run; Z stands for the zero-byte file.
def runs():
    crashcut_ace = fixture("zelka-crashcut", "names.ace")
    crashcut_qual = fixture("zelka-crashcut", "reads.qual")
    source = fixture("zelka-seedalign", "source.fa")
    query = fixture("zelka-seedalign", "query.fa")
    seedalign = ["-o", "out.graph", "-b", "0", "-e", "3", "-O", "16", "-R", "1000", "-P", "6"]
    return [
        ("ACE (zelka-crashcut -a)", ["zelka-crashcut", "-a", "Z", "-o", "out.ace"]),
        ("read qualities (zelka-crashcut -q)",
         ["zelka-crashcut", "-a", crashcut_ace, "-q", "Z", "-o", "out.ace"]),
        ("problem file (zelka-crashcut -p)",
         ["zelka-crashcut", "-a", crashcut_ace, "-q", crashcut_qual, "-p", "Z", "-o", "out.ace"]),
        ("rep-node graph (zelka-crashcut -g)",
         ["zelka-crashcut", "-a", crashcut_ace, "-q", crashcut_qual, "-g", "Z", "-o", "out.ace"]),
        ("rep-node graph (zelka-endclip -g)",
         ["zelka-endclip", "-a", fixture("zelka-endclip", "tiny.ace"), "-q",
          fixture("zelka-endclip", "reads.qual"), "-g", "Z", "-o", "out.ace"]),
        ("scaffold graph (zelka-scafjoin -g)",
         ["zelka-scafjoin", "-a", fixture("zelka-scafjoin", "asm.ace"), "-g", "Z", "-o", "out"]),
        ("FASTA source (zelka-seedalign -s)", ["zelka-seedalign", "-s", "Z", "-q", query] + seedalign),
        ("FASTA query (zelka-seedalign -q)", ["zelka-seedalign", "-s", source, "-q", "Z"] + seedalign),
        ("kill list (zelka-seedalign -K)",
         ["zelka-seedalign", "-s", source, "-q", query, "-K", "Z", "-k", "2"] + seedalign),
        ("query list (zelka-seedalign -Q)", ["zelka-seedalign", "-s", source, "-Q", "Z"] + seedalign),
    ]


def measure(bin_dir, command):
    """Peak resident kilobytes, wall seconds, status and the last line of standard error."""
    argv = [os.path.join(bin_dir, command[0])] + [ZEROS if a == "Z" else a for a in command[1:]]
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-v"] + argv, cwd=OUT, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    wall = time.perf_counter() - start
    text = result.stderr.decode("utf-8", "replace")
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    status = int(re.search(r"Exit status: (\d+)", text).group(1)) if "Exit status" in text else -1
    messages = [line for line in text[: text.find("\tCommand being timed")].split("\n")
                if line.strip() and not line.startswith("Command ")]
    return peak, wall, status, messages[-1] if messages else ""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    builds = [os.path.abspath(b) for b in sys.argv[1:]]
    make_zeros()
    print("input: %s, %d bytes, 1 GiB of zero bytes once decompressed" % (
        ZEROS, os.path.getsize(ZEROS)))
    for name, command in runs():
        print(name)
        for build in builds:
            peak, wall, status, last = measure(build, command)
            print("  %-40s peak %7.1f MB  %6.2f s  status %d  %s" % (
                build, peak / 1024.0, wall, status, last.replace(ZEROS, "Z")), flush=True)


if __name__ == "__main__":
    main()
