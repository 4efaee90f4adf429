# Runs a program with a directory that takes no new files while the files in it stay
# writable to the program, as a user's own files in someone else's directory are. For
# golden cases, from their `sh -c` script:
#
#   sh {src}/../locked_dir.sh DIR PROGRAM ARG...
#
# Root, whom permissions do not stop, gets DIR marked immutable (new names cannot be made
# in it, its files stay writable); where the file system has no such mark, the program
# runs as user nobody, who is given the files in DIR while DIR and the working directory
# stay root's. Any other user gets DIR made read-only for the run. Exits with the
# program's status.
dir=$1
shift
if [ "$(id -u)" = 0 ]; then
  if chattr +i "$dir" 2>/dev/null; then
    "$@"
    status=$?
    chattr -i "$dir"
    exit $status
  fi
  chmod 755 . "$dir" && chown 65534 "$dir"/* || exit 125
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
chmod a-w "$dir"
"$@"
status=$?
chmod u+w "$dir"
exit $status
