#!/usr/bin/env python3
"""Runs ctest in a build directory, then lists the tests that did not run, each with the
last line it printed, which says why (ctest itself shows those lines only with -V). Ends
with ctest's status.

Usage: ctest_skipped.py BUILD_DIR [CTEST_ARGUMENT...]
"""
import os
import re
import subprocess
import sys

NOT_RUN = re.compile(r"^\s*\d+ - (.+) \((Skipped|Not Run|Disabled)\)\s*$")
TEST_HEADER = re.compile(r"^\d+/\d+ Test: (.+)$")


def outputs(log_path):
    """Each test's output in ctest's log of its last run, by test name."""
    found = {}
    try:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
    except OSError:
        return found
    i = 0
    while i < len(lines):
        header = TEST_HEADER.match(lines[i])
        i += 1
        if not header:
            continue
        while i < len(lines) and lines[i] != "Output:":
            i += 1
        i += 2  # "Output:" and the rule under it
        start = i
        while i < len(lines) and lines[i] != "<end of output>":
            i += 1
        found[header.group(1)] = lines[start:i]
    return found


def reason(output):
    """The last line a skipped test printed, other than Google Test's own lines."""
    for line in reversed(output):
        if line.strip() and not line.startswith("["):
            return line.strip()
    return "(it printed no reason)"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    ctest = subprocess.Popen(["ctest"] + sys.argv[2:], cwd=build, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT)
    not_run = []
    for raw in ctest.stdout:
        sys.stdout.buffer.write(raw)
        sys.stdout.flush()
        match = NOT_RUN.match(raw.decode("utf-8", "replace"))
        if match:
            not_run.append((match.group(1), match.group(2)))
    status = ctest.wait()
    if not_run:
        found = outputs(os.path.join(build, "Testing", "Temporary", "LastTest.log"))
        print("\nTests that did not run (%d):" % len(not_run))
        for name, kind in not_run:
            why = reason(found.get(name, [])) if kind == "Skipped" else kind
            print("  %s: %s" % (name, why))
    else:
        print("\nNo test was skipped.")
    return status


if __name__ == "__main__":
    sys.exit(main())
