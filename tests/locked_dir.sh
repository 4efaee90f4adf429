# Runs a program with a directory that takes no new files while the files in it stay
# writable to the program, as a user's own files in someone else's directory are. For
# golden cases, from their `sh -c` script:
#
#   sh {src}/../locked_dir.sh DIR PROGRAM ARG...
#
# As root, whom permissions do not stop, the program runs as user nobody, who is given the
# files in DIR while DIR and the working directory stay root's; otherwise DIR is made
# read-only for the run. Exits with the program's status.
dir=$1
shift
if [ "$(id -u)" = 0 ]; then
  chmod 755 . "$dir" && chown 65534 "$dir"/* || exit 125
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
chmod a-w "$dir"
"$@"
status=$?
chmod u+w "$dir"
exit $status
