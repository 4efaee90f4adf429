#!/bin/sh
# Checks for the Debian packages that the named jobs need and, when run as root, installs
# the missing ones; does nothing when all are present. A user who is not root gets the list
# of the missing packages and status 1.
#
#   scripts/install-deps.sh [JOB...]      every job when none is named
#
#   programs  building the seven programs (make programs, make install)
#   demo      the programs and python3, which makes the sample data (make demo)
#   test      the test suite, plain and under the sanitizers (make test, make check-sanitize):
#             the programs, python3 and GoogleTest, the independent peers the tests compare
#             against (Biopython's ACE reader, jellyfish's mer counts) and strace, whose fault
#             injection signals a run at a chosen system call
#   fuzz      the libFuzzer harnesses (make fuzz): the programs' packages, clang and its
#             libFuzzer runtime
set -e
programs="g++ cmake make zlib1g-dev libgzstream-dev"
packages=""
[ $# -gt 0 ] || set -- programs demo test fuzz
for job in "$@"; do
  case $job in
    programs) packages="$packages $programs" ;;
    demo) packages="$packages $programs python3" ;;
    test) packages="$packages $programs python3 libgtest-dev python3-biopython jellyfish strace" ;;
    fuzz) packages="$packages $programs clang libclang-rt-14-dev" ;;
    *)
      echo "install-deps.sh: unknown job '$job' (programs, demo, test or fuzz)" >&2
      exit 2 ;;
  esac
done
missing=""
seen=" "
for p in $packages; do
  # Each package once, in the order the jobs name them.
  case $seen in *" $p "*) continue ;; esac
  seen="$seen$p "
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "Missing packages:$missing" >&2
  echo "Run as root: apt-get update && apt-get install -y$missing" >&2
  exit 1
fi
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
