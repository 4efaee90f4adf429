# Interrupts a program mid-run with each signal that ends a run by default, and reports what
# every run leaves behind. For golden cases, from their `sh -c` script:
#
#   sh {src}/../interrupt_runs.sh PROGRAM ARG...
#
# (PROGRAM may be `sh -c "exec ... 2>&3"` to connect its standard error.) The case arranges
# that the program blocks once it has created its temporary outputs (a FIFO
# input or a full pipe that the case's shell holds open). For each signal the program is
# started in the background, with SIGINT at its default action (a shell without job control
# starts background commands with it ignored) and its standard output discarded; once a temporary file (.NAME.PID.N.tmp) shows
# in the working directory or a directory below it, or after 10 seconds, it is sent the
# signal. Prints one line "SIGNAL STATUS" per run, STATUS 128 plus the signal's number when
# the signal ended the program, followed by the temporary files left, if any (paths below
# the working directory).
temporaries() {
  find . -name '.*.tmp' | sed 's|^\./||'
}
for signal in INT TERM HUP PIPE XFSZ; do
  env --default-signal=INT "$@" > /dev/null &
  pid=$!
  tries=0
  until [ -n "$(temporaries)" ] || [ $tries -ge 200 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  kill -s $signal $pid
  wait $pid
  echo "$signal $?"
  temporaries
done
exit 0
