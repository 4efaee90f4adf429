#!/usr/bin/env python3
"""Runs one golden end-to-end case against the built programs.

A case is a directory:
  args             the command line, program name first (shell-like quoting), or
                   `sh -c '...'` for a case that needs pipes or FIFOs (the programs are
                   found on PATH then);
                   {data} is the shared real-data directory, {work} the working directory,
                   {src} the program's test directory (tests/<program>, for shared fixtures),
                   {today} today's date as YYYYMMDD in local time (the date stamp that input
                   files copied for the run carry)
  stdin            optional: fed to standard input (else standard input is empty)
  setup            optional: shell commands run in the working directory before the program
                   (to make inputs that are too large or too special to keep, like FIFOs,
                   or damaged copies of fixtures); {data} and {src} are substituted as in args
  streams          optional: lines "stdin PATH", "stdin closed" or "stdout PATH" that connect
                   the program's standard input or output to a file (relative to the working
                   directory) or leave standard input closed; a redirected standard output
                   is not compared
  limits           optional: lines "as BYTES" (address space) and "fsize BYTES" (largest
                   file written, with SIGXFSZ ignored so that a write beyond it fails);
                   a case with an address-space limit is skipped (status 77) in a
                   sanitizer build, whose shadow memory needs more address space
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
import resource
import shlex
import shutil
import signal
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


def read_lines(path, mapping):
    """The (key, value) pairs of an optional case file of "key value" lines."""
    if not os.path.exists(path):
        return []
    text = substitute(read_bytes(path), mapping).decode()
    return [tuple(line.split(None, 1)) for line in text.splitlines() if line.strip()]


def child_setup(limits, close_stdin):
    """Returns the function that sets the program's limits after the fork."""
    def setup():
        for name, value in limits:
            if name == "as":
                resource.setrlimit(resource.RLIMIT_AS, (int(value), int(value)))
            elif name == "fsize":
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (int(value), int(value)))
        if close_stdin:
            os.close(0)
    return setup


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--keep", action="store_true", help="keep the working directory")
    parser.add_argument("--sanitize", action="store_true",
                        help="the programs are built with the sanitizers")
    parser.add_argument("case")
    opts = parser.parse_args()

    case = os.path.abspath(opts.case)
    limits_path = os.path.join(case, "limits")
    if opts.sanitize and os.path.exists(limits_path) and \
            any(line.split()[:1] == ["as"] for line in read_bytes(limits_path).decode().splitlines()):
        print("skipped: an address-space limit does not work with the sanitizers")
        return 77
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
        env = None
        if words[0] == "sh":
            program = "/bin/sh"
            env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        else:
            program = os.path.join(bin_dir, words[0])
        setup_path = os.path.join(case, "setup")
        if os.path.exists(setup_path):
            script = substitute(read_bytes(setup_path), mapping).decode()
            subprocess.run(["sh", "-e", "-c", script], cwd=work, check=True)
        stdin_path = os.path.join(case, "stdin")
        stdin_data = read_bytes(stdin_path) if os.path.exists(stdin_path) else b""
        streams = dict(read_lines(os.path.join(case, "streams"), mapping))
        stdin_fd = None
        stdout_file = None
        stream_args = {"input": stdin_data, "stdout": subprocess.PIPE}
        if streams.get("stdin") not in (None, "closed"):
            stdin_fd = os.open(os.path.join(work, streams["stdin"]), os.O_RDONLY)
            stream_args = {"stdin": stdin_fd, "stdout": subprocess.PIPE}
        elif streams.get("stdin") == "closed":
            stream_args = {"stdin": subprocess.DEVNULL, "stdout": subprocess.PIPE}
        if "stdout" in streams:
            stdout_file = open(os.path.join(work, streams["stdout"]), "wb")
            stream_args["stdout"] = stdout_file
        limits = read_lines(limits_path, mapping)
        # argv[0] is the bare program name, so echoed command lines do not depend on
        # where the build put the binary.
        try:
            result = subprocess.run(words, executable=program, cwd=work, env=env, stderr=subprocess.PIPE,
                                    preexec_fn=child_setup(limits, streams.get("stdin") == "closed"),
                                    timeout=600, **stream_args)
        finally:
            if stdin_fd is not None:
                os.close(stdin_fd)
            if stdout_file is not None:
                stdout_file.close()

        expected_dir = os.path.join(case, "expected")
        status_path = os.path.join(expected_dir, "status")
        want_status = int(read_bytes(status_path).strip()) if os.path.exists(status_path) else 0
        if result.returncode != want_status:
            ok = False
            print("--- status: expected %d, got %d" % (want_status, result.returncode))
            sys.stdout.write(result.stderr.decode("utf-8", "replace")[-4000:])

        for stream, actual in (("stdout", result.stdout), ("stderr", result.stderr)):
            path = os.path.join(expected_dir, stream)
            if os.path.exists(path) and actual is not None:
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
