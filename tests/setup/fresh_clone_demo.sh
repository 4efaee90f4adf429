#!/usr/bin/env bash
# `make demo` and `make install` on a fresh clone of this checkout's commit, run by a user
# who is not root (nobody, when started as root) on a system that, as far as the build can
# tell, holds only the packages that building and running the programs need: the
# stand-in dpkg-query (shims/) reports only those as installed, and CMake finds no
# GoogleTest and no Python. Both must succeed; then `make test` must stop before building,
# naming the test suite's missing packages.
#
#   tests/setup/fresh_clone_demo.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/fresh-clone-demo-XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
cat > "$work/no-test-packages.cmake" <<'EOF'
# Loaded as the toolchain file: GoogleTest and Python are not installed, for CMake.
set(CMAKE_DISABLE_FIND_PACKAGE_GTest ON)
set(CMAKE_DISABLE_FIND_PACKAGE_Python3 ON)
EOF
mkdir "$work/home"

as_user=()
if [ "$(id -u)" = 0 ]; then
  chown -R 65534:65534 "$work"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# Runs a make target in the clone as the user, on the system described above.
make_as_user() {
  (cd "$work/clone" &&
   "${as_user[@]}" env HOME="$work/home" \
     PATH="$work/clone/tests/setup/shims:$PATH" \
     FAKE_INSTALLED="g++ cmake make zlib1g-dev libgzstream-dev python3" \
     CMAKE_TOOLCHAIN_FILE="$work/no-test-packages.cmake" \
     make "$@")
}

echo "== make demo (user $("${as_user[@]}" id -un), build packages only)"
make_as_user demo > "$work/demo.log" 2>&1 || { tail -n 40 "$work/demo.log"; exit 1; }
tail -n 1 "$work/demo.log"

echo "== make install"
make_as_user install PREFIX="$work/prefix" > "$work/install.log" 2>&1 ||
  { tail -n 40 "$work/install.log"; exit 1; }
for program in zelka-winclip vlq-mertally zelka-seedalign zelka-graphgroup zelka-crashcut \
               zelka-endclip zelka-scafjoin; do
  [ -x "$work/prefix/bin/$program" ] || { echo "make install did not install $program"; exit 1; }
done
echo "the seven programs are in $work/prefix/bin"

echo "== make test"
if make_as_user test > "$work/test.log" 2>&1; then
  echo "make test ran without the test packages"
  exit 1
fi
want="Missing packages: libgtest-dev python3-biopython jellyfish strace"
grep -qx "$want" "$work/test.log" || { cat "$work/test.log"; echo "expected: $want"; exit 1; }
if grep -q '^cmake' "$work/test.log"; then
  echo "make test configured before its package check failed"
  exit 1
fi
echo "$want"
