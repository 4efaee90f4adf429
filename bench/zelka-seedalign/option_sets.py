#!/usr/bin/env python3
"""Overlap recall and processor time of zelka-seedalign option sets, and chunked runs
against one run, on seeded Sanger-like reads.

Usage: option_sets.py [BIN_DIR] [OUT_DIR]   (defaults build/bin and bench/out/option_sets)

Data (all from seed 2026, so every run sees the same reads): a random genome of 3 Mb with
about 8% repeats (gen_reads.make_genome: 12 families of 300-2000 bases, 5 to 30 copies each,
2% diverged), and from it 20,000 reads of 550-750 bases from both strands (about 4.3x
coverage), in two error models of 1% per base:
  subst  substitutions only;
  indel  0.5% insertions and 0.5% deletions.
Each option set runs all against all (the reads are source chunk and query file) and is
scored with the true read positions: recall is the share of read pairs overlapping by at
least 100 genome bases that the graph reports; false pairs are reported pairs that do not
overlap at all (mostly pairs of repeat copies). Time is the processor time of the run
(user + system). The kill lists hold the mers seen at least 10 times in the reads, counted
by vlq-mertally in 4 slices; with -Y 50 the mers counted more than 50 times are not indexed.

Then the chunked-run check on the indel reads: the reads split into 4 source chunks
(-b/-e) against 2 query files, the union of the 8 graphs compared with the single run's
graph, pair by pair with their annotations: with the default repeat cutoff, with a fixed
one (-R), and with a fixed one over a kill list of 20-mers (-K, -Y as large as -R).
"""
import os
import random
import resource
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_reads import make_genome, sample_read, write_record  # noqa: E402
from evaluate import overlapping_pairs  # noqa: E402

GENOME_BASES = 3_000_000
READS = 20_000
ERROR_RATE = 0.01
SEED = 2026

OPTION_SETS = [
    ("defaults", []),
    ("-R 50", ["-R", "50"]),
    ("-m 5", ["-m", "5"]),
    ("-B 8", ["-B", "8"]),
    ("-m 5 -B 8", ["-m", "5", "-B", "8"]),
    ("-O 20 -S 20", ["-O", "20", "-S", "20"]),
    ("-O 20 -S 20 -m 5 -B 8", ["-O", "20", "-S", "20", "-m", "5", "-B", "8"]),
    ("-O 16 -S 40 -m 6 -B 12 -R 50", ["-O", "16", "-S", "40", "-m", "6", "-B", "12", "-R", "50"]),
    ("-O 16 -S 40 -m 6 -B 12 -R 50 -K kill list -Y 50",
     ["-O", "16", "-S", "40", "-m", "6", "-B", "12", "-R", "50", "-K", "{kill16}", "-Y", "50"]),
]
CHUNKS = 4
QUERY_FILES = 2
FIXED_CUTOFF = "50"
KILL_MIN_COUNT = 10


def add_errors(rng, seq, model):
    """Copies seq with ERROR_RATE errors per base of the given model."""
    out = bytearray()
    for base in seq:
        roll = rng.random()
        if roll >= ERROR_RATE:
            out.append(base)
        elif model == "subst":
            out.append(b"ACGT".replace(bytes([base]), b"")[rng.randrange(3)])
        elif roll < ERROR_RATE / 2:  # insertion before the base
            out.append(b"ACGT"[rng.randrange(4)])
            out.append(base)
        # else a deletion: the base is left out
    return bytes(out)


def write_reads(genome, model, path):
    """Writes the reads; returns name -> [genome start, genome end, strand]."""
    rng = random.Random("%d-%s" % (SEED, model))
    truth = {}
    with open(path, "wb") as out:
        for i in range(READS):
            start, seq, strand = sample_read(rng, genome, 550, 750)
            name = "r%d" % i
            truth[name] = [start, start + len(seq), strand]
            write_record(out, name.encode(), add_errors(rng, seq, model))
    return truth


def split_fasta(path, count):
    """Splits a FASTA file into `count` files of consecutive reads; returns their names."""
    with open(path, "rb") as f:
        records = f.read().rstrip(b"\n").split(b"\n>")
    names = []
    step = (len(records) + count - 1) // count
    for p in range(count):
        name = "%s.chunk%d" % (path, p)
        chunk = records[p * step:(p + 1) * step]
        with open(name, "wb") as out:
            out.write((b"" if p == 0 else b">") + b"\n>".join(chunk) + b"\n")
        names.append(name)
    return names


def write_kill_list(mertally, reads, k, path):
    """The kill list of k-mers as a large run makes it: one vlq-mertally process per
    slice of the mer code space, the word lines of all slices together."""
    with open(path, "w") as kill:
        for s in range(CHUNKS):
            with open(reads, "rb") as stdin:
                lines = subprocess.run([mertally, str(k), "10000019", str(CHUNKS), str(s),
                                        str(KILL_MIN_COUNT)], stdin=stdin, capture_output=True,
                                       check=True, text=True).stdout.splitlines()
            kill.writelines(line + "\n" for line in lines[2:lines.index("Nmer abundance bins:")])


def run(seedalign, options, source, first, last, queries, graph):
    """Runs zelka-seedalign; returns its processor time in seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(graph + ".log", "wb") as log:
        subprocess.run([seedalign, "-s", source, "-b", str(first), "-e", str(last)] + options +
                       ["-o", graph] + queries, stdout=log, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def graph_pairs(path):
    """Every written pair as (query, source, annotation)."""
    pairs = set()
    with open(path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            for pair in fields[1:]:
                if pair:
                    pairs.add((fields[0],) + tuple(pair.split(" ")))
    return pairs


def recall(graph, truth, required, anything):
    found = {tuple(sorted(p[:2])) for p in graph_pairs(graph) if p[0] != p[1]}
    return len(required & found) / len(required), len(found - anything)


def main():
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "../../build/bin")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "../out/option_sets")
    seedalign = os.path.join(os.path.abspath(bin_dir), "zelka-seedalign")
    mertally = os.path.join(os.path.abspath(bin_dir), "vlq-mertally")
    os.makedirs(out, exist_ok=True)
    genome = make_genome(random.Random(SEED), GENOME_BASES, families=12, lengths=(300, 2000),
                         copies=(5, 30))
    last = READS - 1

    print("%d reads of 550-750 bases from a %d-base genome, %g%% errors per base; "
          "all against all, recall of overlaps of 100+ bases" % (READS, GENOME_BASES, 100 * ERROR_RATE))
    models = ("subst", "indel")
    reads, scoring, kills = {}, {}, {}
    for model in models:
        reads[model] = os.path.join(out, model + ".fa")
        truth = write_reads(genome, model, reads[model])
        required = {tuple(sorted(p)) for p in overlapping_pairs(truth, truth, 100, False)}
        anything = {tuple(sorted(p)) for p in overlapping_pairs(truth, truth, 1, False)}
        scoring[model] = (truth, required, anything)
        for k in (16, 20):
            kills[model, k] = os.path.join(out, "%s.kill%d.txt" % (model, k))
            write_kill_list(mertally, reads[model], k, kills[model, k])
        print("%s reads: %d true overlaps" % (model, len(required)))
    print("| options | recall, substitutions | recall, indels | time, subst. | time, indels |")
    print("|---|---|---|---|---|")
    for label, options in OPTION_SETS:
        cells, times = [], []
        for model in models:
            graph = os.path.join(out, "%s.%s.graph" % (model, label.replace(" ", "")))
            concrete = [o.format(kill16=kills[model, 16]) for o in options]
            seconds = run(seedalign, concrete, reads[model], 0, last, [reads[model]], graph)
            share, false = recall(graph, *scoring[model])
            cells.append("%.1f%%" % (100 * share) + (" (%d false)" % false if false else ""))
            times.append("%.1f s" % seconds)
        print("| %s | %s | %s | %s | %s |" % ((label,) + tuple(cells) + tuple(times)))

    print()
    print("chunked runs (%d source chunks x %d query files) against one run, indel reads, "
          "options -O 20 -S 20 -m 5 -B 8:" % (CHUNKS, QUERY_FILES))
    indel = reads["indel"]
    kill = kills["indel", 20]
    base = ["-O", "20", "-S", "20", "-m", "5", "-B", "8"]
    fixed = base + ["-R", FIXED_CUTOFF]
    queries = split_fasta(indel, QUERY_FILES)
    step = (READS + CHUNKS - 1) // CHUNKS
    for label, options in (("default cutoff", base), ("-R " + FIXED_CUTOFF, fixed),
                           ("-R %s -K kill list -Y %s" % (FIXED_CUTOFF, FIXED_CUTOFF),
                            fixed + ["-K", kill, "-Y", FIXED_CUTOFF])):
        whole = os.path.join(out, "whole.graph")
        run(seedalign, options, indel, 0, last, queries, whole)
        union = set()
        for c in range(CHUNKS):
            for q, query in enumerate(queries):
                graph = os.path.join(out, "chunk%d.query%d.graph" % (c, q))
                run(seedalign, options, indel, c * step, min(last, (c + 1) * step - 1), [query], graph)
                union |= graph_pairs(graph)
        one = graph_pairs(whole)
        print("  %s: one run %d pairs, chunks %d pairs; %d only in the one run, %d only in the "
              "chunks: %s" % (label, len(one), len(union), len(one - union), len(union - one),
                              "same" if one == union else "DIFFERENT"))

if __name__ == "__main__":
    main()
