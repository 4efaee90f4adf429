"""What a check does when something it compares against is not on this machine: a peer
tool (Biopython, jellyfish) or the real-data directory.

Developers without it may skip the check (exit status 77, which CTest reports as skipped),
with one line that says what is missing. Under continuous integration (CI set in the
environment, as CI services do) it fails the check, so that a machine without the peers or
the data cannot pass for one that ran them. The C++ tests do the same through
tests/test_environment.h.
"""
import os
import sys

SKIP = 77


def in_ci():
    return os.environ.get("CI", "") not in ("", "0", "false")


def missing(peer):
    """Ends the check: skipped locally, failed under CI."""
    if in_ci():
        print("%s is not installed, and CI requires every peer check to run" % peer)
        sys.exit(1)
    print("%s is not installed; skipping" % peer)
    sys.exit(SKIP)


def data_missing_text(directory):
    return ("real-data directory %s is missing (set ZELKA_SHARED_DATA to point elsewhere)"
            % directory)


def shared_data(directory):
    """Returns the real-data directory (the CMake setting ZELKA_SHARED_DATA, passed on by
    the build); when it is missing, ends the check: skipped locally, failed under CI."""
    if os.path.isdir(directory):
        return directory
    if in_ci():
        print("%s, and CI requires every real-data test to run" % data_missing_text(directory))
        sys.exit(1)
    print("%s; skipping" % data_missing_text(directory))
    sys.exit(SKIP)
