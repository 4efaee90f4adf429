#!/usr/bin/env python3
"""Runs one golden end-to-end case against the built programs.

A case is a directory:
  args             the command line, program name first (shell-like quoting); "sh" as the
                   program runs /bin/sh (for links, pipes or limits set up around a run),
                   with the built programs first on its PATH;
                   {data} is the shared real-data directory, {work} the working directory,
                   {src} the program's test directory (tests/<program>, for shared fixtures),
                   {today} today's date as YYYYMMDD in local time (the date stamp that input
                   files copied for the run carry)
  stdin            optional: fed to standard input (else standard input is empty)
  input/           optional: copied into a fresh working directory before the run
  expected/status  the exit status (default 0)
  expected/stdout, expected/stderr
                   optional: compared byte for byte ({data} and {work} substituted)
  expected/files/  every file below it must exist in the working directory, byte-identical
  expected/absent  optional: paths (one per line) that must not exist after the run
Prints a unified diff of every mismatch and exits non-zero when anything differs.
"""
import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def substitute(data, mapping):
    for key, value in mapping.items():
        data = data.replace(("{%s}" % key).encode(), value.encode())
    return data


def show_diff(label, expected, actual):
    exp = expected.decode("utf-8", "replace").splitlines(keepends=True)
    act = actual.decode("utf-8", "replace").splitlines(keepends=True)
    sys.stdout.write("--- %s differs\n" % label)
    sys.stdout.writelines(list(difflib.unified_diff(exp, act, "expected", "actual"))[:200])
    sys.stdout.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the working directory")
    parser.add_argument("case")
    opts = parser.parse_args()

    case = os.path.abspath(opts.case)
    work = tempfile.mkdtemp(prefix="golden-")
    mapping = {"data": os.path.abspath(opts.data), "work": work,
               "src": os.path.dirname(os.path.dirname(case)),
               "today": time.strftime("%Y%m%d", time.localtime())}
    ok = True
    try:
        if os.path.isdir(os.path.join(case, "input")):
            shutil.copytree(os.path.join(case, "input"), work, dirs_exist_ok=True)
        words = shlex.split(substitute(read_bytes(os.path.join(case, "args")), mapping).decode())
        bin_dir = os.path.abspath(opts.bin_dir)
        program = "/bin/sh" if words[0] == "sh" else os.path.join(bin_dir, words[0])
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        stdin_path = os.path.join(case, "stdin")
        stdin_data = read_bytes(stdin_path) if os.path.exists(stdin_path) else b""
        # argv[0] is the bare program name, so echoed command lines do not depend on
        # where the build put the binary.
        result = subprocess.run(words, executable=program, cwd=work, input=stdin_data,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600, env=env)

        expected_dir = os.path.join(case, "expected")
        status_path = os.path.join(expected_dir, "status")
        want_status = int(read_bytes(status_path).strip()) if os.path.exists(status_path) else 0
        if result.returncode != want_status:
            ok = False
            print("--- status: expected %d, got %d" % (want_status, result.returncode))
            sys.stdout.write(result.stderr.decode("utf-8", "replace")[-4000:])

        for stream, actual in (("stdout", result.stdout), ("stderr", result.stderr)):
            path = os.path.join(expected_dir, stream)
            if os.path.exists(path):
                expected = substitute(read_bytes(path), mapping)
                if expected != actual:
                    ok = False
                    show_diff(stream, expected, actual)

        files_dir = os.path.join(expected_dir, "files")
        for root, _, names in os.walk(files_dir):
            for name in sorted(names):
                exp_path = os.path.join(root, name)
                rel = os.path.relpath(exp_path, files_dir)
                act_path = os.path.join(work, rel)
                if not os.path.exists(act_path):
                    ok = False
                    print("--- file %s was not written" % rel)
                    continue
                expected = substitute(read_bytes(exp_path), mapping)
                actual = read_bytes(act_path)
                if expected != actual:
                    ok = False
                    show_diff("file " + rel, expected, actual)

        absent_path = os.path.join(expected_dir, "absent")
        if os.path.exists(absent_path):
            for rel in read_bytes(absent_path).decode().split():
                if os.path.lexists(os.path.join(work, rel)):
                    ok = False
                    print("--- file %s should not exist" % rel)
    finally:
        if opts.keep or not ok:
            print("working directory: %s" % work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
