#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing when all are present.
# Besides the build tools, these are the independent peers the tests compare against
# (Biopython's ACE reader, jellyfish's mer counts), clang with its libFuzzer runtime, and
# strace, whose fault injection signals a run at a chosen system call.
set -e
packages="g++ cmake make zlib1g-dev libgzstream-dev libgtest-dev python3 strace
python3-biopython jellyfish clang libclang-rt-14-dev"
missing=""
for p in $packages; do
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
