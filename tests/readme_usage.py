#!/usr/bin/env python3
"""Runs the example commands of README.md on the demo data, so the README cannot drift
from the programs.

An example is an indented code line "    $ COMMAND". The indented lines right under it, up
to a blank line or the next command, are the first lines COMMAND must print on standard
output, character for character (tabs as tabs, trailing blanks included, so the README
shows what a reader will see); "# status N" in COMMAND
is the status it must end with (else 0). The demo (scripts/demo.sh) runs into a fresh
temporary directory with the built programs; the commands then run there in README
order, each in its own shell, with the programs first on PATH.

Usage: readme_usage.py BIN_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = ("zelka-winclip", "vlq-mertally", "zelka-seedalign", "zelka-graphgroup",
            "zelka-crashcut", "zelka-endclip", "zelka-scafjoin")
STATUS = re.compile(r"#\s*status\s+(\d+)")


def examples(path):
    """The README's examples: (line number, command, expected status, shown output lines)."""
    found = []
    current = None
    with open(path, encoding="utf-8") as readme:
        for number, line in enumerate(readme, 1):
            line = line.rstrip("\n")
            if line.startswith("    $ "):
                command = line[len("    $ "):]
                status = STATUS.search(command)
                current = (number, command, int(status.group(1)) if status else 0, [])
                found.append(current)
            elif current is not None and line.startswith("    ") and line.strip():
                current[3].append(line[4:])
            else:
                current = None
    return found


def check(example, cwd, env):
    """The problems of one example, as messages (none when it runs as shown)."""
    number, command, want_status, shown = example
    result = subprocess.run(["sh", "-c", command], cwd=cwd, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=300)
    problems = []
    if result.returncode != want_status:
        problems.append("status %d, expected %d\n%s" % (
            result.returncode, want_status, result.stderr.decode("utf-8", "replace")[-2000:]))
    text = result.stdout.decode("utf-8", "replace")
    printed = text.split("\n")
    if text.endswith("\n"):
        printed.pop()  # what follows the last line end is no line
    for i, line in enumerate(shown):
        got = printed[i] if i < len(printed) else None
        if got != line:
            # repr shows the tabs and trailing blanks that make the difference.
            problems.append("output line %d is\n  %s\nnot, as shown,\n  %r" % (
                i + 1, "(no line)" if got is None else repr(got), line))
            break
    return ["README.md:%d: %s\n%s" % (number, command, p) for p in problems]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    found = examples(os.path.join(ROOT, "README.md"))
    # A README whose examples lost their marks would pass with nothing run.
    missing = [p for p in PROGRAMS if not any(p in command for _, command, _, _ in found)]
    if missing:
        print("README.md has no example command for " + ", ".join(missing))
        return 1
    work = tempfile.mkdtemp(prefix="readme-usage-")
    ok = False
    try:
        demo = os.path.join(work, "demo-out")
        run = subprocess.run(["sh", os.path.join(ROOT, "scripts", "demo.sh"), bin_dir, demo],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        if run.returncode != 0:
            sys.stdout.write(run.stdout.decode("utf-8", "replace")[-4000:])
            print("the demo failed with status %d" % run.returncode)
            return 1
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        problems = []
        for example in found:
            problems += check(example, demo, env)
        for problem in problems:
            print(problem + "\n")
        print("%d README examples run, %d failed" % (len(found), len(problems)))
        ok = not problems
        return 0 if ok else 1
    finally:
        if ok:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print("working directory: %s" % work)


if __name__ == "__main__":
    sys.exit(main())
