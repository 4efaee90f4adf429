#!/usr/bin/env python3
"""Checks the package lists of scripts/install-deps.sh: each job (programs, demo, test, fuzz)
asks for its own packages and no others, a user who is not root is told what is missing
(status 1) and nothing is installed, and root installs exactly the missing packages.

The script runs against stand-ins (tests/setup/shims) for dpkg-query, which reports the
packages of a case as the installed ones, for `id -u` and for apt-get, which only records
its calls.

Usage: install_deps.py
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(ROOT, "scripts", "install-deps.sh")

BUILD = "g++ cmake make zlib1g-dev libgzstream-dev"
TEST_ONLY = "libgtest-dev python3-biopython jellyfish strace"
FUZZ_ONLY = "clang libclang-rt-14-dev"
NOBODY = "65534"


def refusal(missing):
    return ("Missing packages: %s\nRun as root: apt-get update && apt-get install -y %s\n"
            % (missing, missing))


# (jobs, installed packages, user id, expected status, standard error, apt-get calls)
CASES = [
    # A user with only the build packages builds and installs the programs...
    (["programs"], BUILD, NOBODY, 0, "", []),
    # ... and runs the demo once python3 is there too.
    (["demo"], BUILD + " python3", NOBODY, 0, "", []),
    (["demo"], BUILD, NOBODY, 1, refusal("python3"), []),
    (["programs"], "g++ cmake make zlib1g-dev", NOBODY, 1, refusal("libgzstream-dev"), []),
    # The test suite and the fuzzers check their own further packages.
    (["test"], BUILD + " python3", NOBODY, 1, refusal(TEST_ONLY), []),
    (["fuzz"], BUILD + " python3", NOBODY, 1, refusal(FUZZ_ONLY), []),
    (["test"], BUILD + " python3 " + TEST_ONLY, NOBODY, 0, "", []),
    # Several jobs, or none (every job): each missing package named once, in job order.
    (["programs", "demo", "test"], "", NOBODY, 1,
     refusal(BUILD + " python3 " + TEST_ONLY), []),
    ([], "", NOBODY, 1, refusal(BUILD + " python3 " + TEST_ONLY + " " + FUZZ_ONLY), []),
    # Root installs what is missing, and only that.
    (["test"], BUILD, "0", 0, "", ["update", "install -y python3 " + TEST_ONLY]),
    (["programs"], BUILD, "0", 0, "", []),
    (["tests"], BUILD, NOBODY, 2,
     "install-deps.sh: unknown job 'tests' (programs, demo, test or fuzz)\n", []),
]


def run(jobs, installed, uid, work):
    log = os.path.join(work, "apt-get.log")
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, PATH=os.path.join(HERE, "shims") + os.pathsep + os.environ["PATH"],
               FAKE_INSTALLED=installed, FAKE_UID=uid, FAKE_APT_LOG=log)
    result = subprocess.run(["sh", SCRIPT] + jobs, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60)
    calls = []
    if os.path.exists(log):
        with open(log) as f:
            calls = f.read().splitlines()
    return result.returncode, result.stderr.decode(), calls


def main():
    failures = 0
    with tempfile.TemporaryDirectory(prefix="install-deps-") as work:
        for jobs, installed, uid, status, stderr, calls in CASES:
            got = run(jobs, installed, uid, work)
            if got != (status, stderr, calls):
                failures += 1
                print("install-deps.sh %s, installed [%s], uid %s:\n  got      %r\n  expected %r"
                      % (" ".join(jobs) or "(no job)", installed, uid, got,
                         (status, stderr, calls)))
    print("%d cases, %d failed" % (len(CASES), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
