#!/usr/bin/env python3
"""Compares vlq-mertally's kill lists with Debian's jellyfish on reads simulated from the
lambda genome (both strands, some substitutions, some N, multi-line FASTA).

Usage: jellyfish_crosscheck.py MERTALLY SHARED_DATA_DIR   (reads genomes/lambda_virus.fa there)
For each k, the word lines of all slices together, sorted, must equal jellyfish's canonical
dump at the same minimum count, with counts capped at 65535. Exits 77 (skipped) when
jellyfish or the data directory is missing, outside CI.
"""
import random
import shutil
import subprocess
import sys
import tempfile
import os

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import peers  # noqa: E402

COMP = str.maketrans("ACGTN", "TGCAN")


def read_genome(path):
    with open(path) as f:
        return "".join(line.strip() for line in f if not line.startswith(">")).upper()


def simulate_reads(genome, path, count=3000, length=150, seed=12):
    rng = random.Random(seed)
    with open(path, "w") as f:
        for i in range(count):
            start = rng.randint(0, len(genome) - length)
            read = list(genome[start:start + length])
            for j in range(length):
                roll = rng.random()
                if roll < 0.004:
                    read[j] = rng.choice("ACGT")
                elif roll < 0.007:
                    read[j] = "N"
            read = "".join(read)
            if rng.random() < 0.5:
                read = read.translate(COMP)[::-1]
            f.write(">read%d\n" % i)
            for j in range(0, length, 60):
                f.write(read[j:j + 60] + "\n")


def mertally_words(mertally, reads, k, slices, mincount):
    words = []
    for s in range(slices):
        with open(reads, "rb") as stdin:
            run = subprocess.run([mertally, str(k), "400009", str(slices), str(s), str(mincount)],
                                 stdin=stdin, capture_output=True, check=True, text=True)
        lines = run.stdout.splitlines()
        body = lines[2:lines.index("Nmer abundance bins:")]
        for line in body:
            word, count = line.split("\t")
            words.append((word.upper(), int(count)))
    return sorted(words)


def jellyfish_words(reads, k, mincount, work):
    db = os.path.join(work, "mers%d.jf" % k)
    subprocess.run(["jellyfish", "count", "-C", "-m", str(k), "-s", "1M", "-t", "1",
                    "-o", db, reads], check=True)
    dump = subprocess.run(["jellyfish", "dump", "-c", "-L", str(mincount), db],
                          capture_output=True, check=True, text=True)
    words = []
    for line in dump.stdout.splitlines():
        word, count = line.split()
        words.append((word, min(int(count), 65535)))
    return sorted(words)


def main():
    mertally = sys.argv[1]
    genome_path = os.path.join(peers.shared_data(sys.argv[2]), "genomes", "lambda_virus.fa")
    if shutil.which("jellyfish") is None:
        peers.missing("jellyfish")
    failed = False
    with tempfile.TemporaryDirectory() as work:
        reads = os.path.join(work, "reads.fa")
        simulate_reads(read_genome(genome_path), reads)
        for k, slices, mincount in ((21, 3, 2), (32, 7, 1)):
            ours = mertally_words(mertally, reads, k, slices, mincount)
            theirs = jellyfish_words(reads, k, mincount, work)
            same = ours == theirs
            print("k=%d slices=%d min=%d: %d words, jellyfish %d words: %s"
                  % (k, slices, mincount, len(ours), len(theirs), "same" if same else "DIFFERENT"))
            if not same:
                failed = True
                for a, b in zip(ours, theirs):
                    if a != b:
                        print("first difference: ours %s, jellyfish %s" % (a, b))
                        break
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
