#!/usr/bin/env python3
"""Runs zelka-winclip over real Sanger reads and checks what it writes against its input.

For every written read: its name and order follow the input, its kept (upper-case) bases are
a substring of the input read at some offset, and its quality line holds one value per
written base, equal to the input qualities at that offset. Without trimming every written
read has the input's full length and a single contiguous upper-case span.

Usage: real_reads_check.py PROGRAM SHARED_DATA_DIR   (exit status 77: it is missing, outside CI)
"""
import functools
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import peers  # noqa: E402

# Unscreened rules: letters upper-cased, letters other than ACGT read as N, the rest dropped.
LETTERS = "".join(chr(c) for c in range(256) if chr(c).isascii() and chr(c).isalpha())
UNSCREENED = str.maketrans(LETTERS, "".join(c.upper() if c.upper() in "ACGT" else "N" for c in LETTERS),
                           "".join(chr(c) for c in range(256) if not (chr(c).isascii() and chr(c).isalpha())))
UPPER_SPAN = re.compile(r"[A-Z]+")


def entries(path):
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    return text.split(">")[1:]


@functools.lru_cache(maxsize=None)
def read_bases(path):
    reads = []
    for entry in entries(path):
        head, _, body = entry.partition("\n")
        bases = body.translate(UNSCREENED)
        reads.append(((head.split() or [""])[0], head, bases))
    return reads


@functools.lru_cache(maxsize=None)
def read_quals(path):
    out = {}
    for entry in entries(path):
        head, _, body = entry.partition("\n")
        out[head.split()[0]] = [int(v) for v in body.split()]
    return out


def check_run(name, program, args, cwd, base, reads, quals, trimmed):
    result = subprocess.run([program] + args + [base], cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    problems = []
    if result.returncode != 0:
        problems.append("exit status %d: %s" % (result.returncode, result.stderr[-2000:]))
        return problems, 0, 0
    written = entries(os.path.join(cwd, base + ".pass"))
    written_quals = entries(os.path.join(cwd, base + ".pass.qual"))
    if len(written) != len(written_quals):
        problems.append("%d reads but %d quality entries" % (len(written), len(written_quals)))
    by_order = iter(reads)
    kept_bases = 0
    for entry, qentry in zip(written, written_quals):
        head, _, body = entry.partition("\n")
        qhead, _, qbody = qentry.partition("\n")
        bases = body.replace("\n", "")
        values = [int(v) for v in qbody.split()]
        if head != qhead:
            problems.append("headers differ: %r / %r" % (head, qhead))
        for rname, _header, rbases in by_order:
            if rname == (head.split() or [""])[0]:
                break
        else:
            problems.append("read %r not in input order" % head)
            break
        if len(values) != len(bases):
            problems.append("%s: %d bases, %d quality values" % (rname, len(bases), len(values)))
        if any(len(line) > 50 for line in body.split("\n")):
            problems.append("%s: a sequence line longer than 50" % rname)
        upper_spans = UPPER_SPAN.findall(bases)
        if trimmed:
            offset = rbases.find(bases)
            if offset < 0:
                problems.append("%s: written bases are not a substring of the input" % rname)
                continue
            if values != quals[rname][offset:offset + len(bases)]:
                problems.append("%s: qualities differ from the input at offset %d" % (rname, offset))
            kept_bases += len(bases)
        else:
            if len(bases) != len(rbases) or bases.upper() != rbases:
                problems.append("%s: masked read differs from the input read" % rname)
            if values != quals[rname]:
                problems.append("%s: qualities differ from the input" % rname)
            if upper_spans:
                lo = UPPER_SPAN.search(bases).start()
                hi = lo + len(upper_spans[0]) - 1
                if len(upper_spans) != 1:
                    problems.append("%s: kept span is not contiguous" % rname)
                if rbases.find(bases[lo:hi + 1]) < 0:
                    problems.append("%s: kept span is not a substring" % rname)
                kept_bases += hi - lo + 1
    print("%s: %d reads written, %d kept bases" % (name, len(written), kept_bases))
    return ["%s: %s" % (name, p) for p in problems], len(written), kept_bases


def link_inputs(work, sources):
    for src, dst in sources:
        os.symlink(src, os.path.join(work, dst))


def main():
    program, data = os.path.abspath(sys.argv[1]), peers.shared_data(os.path.abspath(sys.argv[2]))
    problems = []
    consed = os.path.join(data, "reads", "consed_project")
    atie = os.path.join(data, "reads", "lucy_atie")
    vectors = os.path.join(data, "vectors")
    runs = [
        ("consed", consed, [("test_project.fasta", "cp"), ("test_project.fasta.screen", "cp.screen"),
                            ("test_project.fasta.screen.qual", "cp.screen.qual")],
         ["-S", ".screen", "-Q", ".screen.qual", "-V", os.path.join(vectors, "pSPORT1vector")],
         "cp", "cp", "cp.screen.qual"),
        ("atie", atie, [("atie.seq", "atie.seq"), ("atie.qul", "atie.qul")],
         ["-S", ".seq", "-O", ".seq", "-Q", ".qul", "-V", os.path.join(vectors, "PUC19")],
         "atie", "atie.seq", "atie.qul"),
        ("atie-univec", atie, [("atie.seq", "atie.seq"), ("atie.qul", "atie.qul")],
         ["-S", ".seq", "-O", ".seq", "-Q", ".qul", "-V", os.path.join(vectors, "UniVec_Core.fasta")],
         "atie", "atie.seq", "atie.qul"),
        ("armtm40tr", atie, [("ARMTM40TR.seq", "arm.seq"), ("ARMTM40TR.qul", "arm.qul")],
         ["-S", ".seq", "-O", ".seq", "-Q", ".qul", "-V", os.path.join(vectors, "PUC19")],
         "arm", "arm.seq", "arm.qul"),
    ]
    for name, src_dir, links, args, base, seq_file, qual_file in runs:
        variants = (([], False), (["+t"], True), (["+t", "-o", "+x", "-s", "q"], True))
        if name == "atie-univec":
            variants = variants[1:2]  # the large vector file matters for the vector clip only
        for extra, trimmed in variants:
            with tempfile.TemporaryDirectory(prefix="winclip-real-") as work:
                link_inputs(work, [(os.path.join(src_dir, s), d) for s, d in links])
                reads = read_bases(os.path.realpath(os.path.join(work, seq_file)))
                quals = read_quals(os.path.realpath(os.path.join(work, qual_file)))
                found, _, _ = check_run("%s %s" % (name, " ".join(extra)), program, args + extra,
                                        work, base, reads, quals, trimmed)
                problems += found
    for p in problems[:50]:
        print("PROBLEM", p)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
