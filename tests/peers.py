"""What a cross-check does when its peer tool (Biopython, jellyfish) is missing.

Developers without the peer may skip the check (exit status 77, which CTest reports as
skipped). Under continuous integration (CI set in the environment, as CI services do) a
missing peer fails the check, so that a machine without the peers cannot pass for one
that ran them.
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
