#!/usr/bin/env python3
"""ACE read/write benchmark, side by side in one run.

For the largest real ACE file and a seeded synthetic one of about 200 MB
(bench/ace/gen_ace.py), measures wall time and peak memory of
  - wc -l on the file (the floor: one pass over the bytes),
  - reading the file into the ACE model and writing it back (ace_roundtrip),
  - Biopython's Bio.Sequencing.Ace.parse over the same file (when installed),
and prints the ratios. The machine may be shared: treat the figures as noisy.

usage: bench/ace/run_bench.py [--out DIR] [--skip-biopython]
"""
import argparse
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
BIOPYTHON = ("import sys\nfrom Bio.Sequencing import Ace\nn = r = 0\n"
             "for c in Ace.parse(open(sys.argv[1])):\n    n += 1; r += len(c.reads)\n"
             "print(n, r)\n")


def measure(command, repeat=1, stdin=None):
    """Best wall time in seconds and the peak resident memory in MB."""
    best, peak = None, 0.0
    for _ in range(repeat):
        source = open(stdin, "rb") if stdin else None
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-v"] + command, stdin=source,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        if source:
            source.close()
        if result.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(command), result.stderr[-2000:]))
        found = re.search(r"Maximum resident set size \(kbytes\): (\d+)", result.stderr)
        peak = max(peak, int(found.group(1)) / 1024.0 if found else 0.0)
        best = elapsed if best is None else min(best, elapsed)
    return best, peak, result.stdout.strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(ROOT, "bench", "out", "ace"))
    parser.add_argument("--skip-biopython", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    build = os.path.join(args.out, "build")
    subprocess.run(["cmake", "-S", os.path.join(ROOT, "bench", "ace"), "-B", build,
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j4"], check=True, stdout=subprocess.DEVNULL)
    driver = os.path.join(build, "ace_roundtrip")

    synthetic = os.path.join(args.out, "synthetic.ace")
    if not os.path.exists(synthetic):
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "ace", "gen_ace.py"),
                        "--seed", "1", "--out", synthetic], check=True)
    files = [os.path.join(ROOT, "..", "shared", "data", "mira_lambda", "lambda_out.ace"),
             synthetic]
    biopython = not args.skip_biopython and subprocess.run(
        [PYTHON, "-c", "import Bio.Sequencing.Ace"], stderr=subprocess.DEVNULL).returncode == 0

    written = os.path.join(args.out, "written.ace")
    for path in files:
        size = os.path.getsize(path) / 1e6
        with open(path, "rb") as warm:  # read once so every tool starts from the page cache
            while warm.read(1 << 24):
                pass
        wc, wc_mem, _ = measure(["wc", "-l"], repeat=3, stdin=path)
        ours, ours_mem, ours_out = measure([driver, path, written], repeat=2)
        print("%s: %.1f MB" % (os.path.basename(path), size))
        print("  wc -l                 %8.3f s  %8.1f MB" % (wc, wc_mem))
        print("  read + write (ours)   %8.3f s  %8.1f MB   [%s]" % (ours, ours_mem, ours_out))
        read_time = float(ours_out.split()[1])
        print("  ratio read+write / wc -l  %.1f   peak memory / file size  %.2f" %
              (ours / wc, ours_mem / size))
        if biopython:
            bio, bio_mem, bio_out = measure([PYTHON, "-c", BIOPYTHON, path])
            print("  Biopython Ace.parse   %8.3f s  %8.1f MB   [contigs reads: %s]" %
                  (bio, bio_mem, bio_out))
            print("  ratio Biopython / our read  %.1f" % (bio / read_time))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
