# Shared by the tests that start the real program: waiting on it and ending
# it from outside. Sourced, not run.

# Waits (against a hang only) until the command succeeds; false when it never did.
wait_for() {
  for _ in $(seq 1 600); do "$@" && return 0; sleep 0.05; done
  return 1
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# True once the process catches SIGTERM (bit 15 of SigCgt).
catches_sigterm() {
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
# A message it shows is open once it waits in its event loop: blocked in poll.
waits_in_event_loop() {
  catches_sigterm "$1" && grep -q poll "/proc/$1/wchan" 2>/dev/null
}
# Ends a process by signal; its exit status in $status (137 when it had to
# be killed).
end_with() {
  kill "-$1" "$2"
  if ! wait_for gone "$2"; then kill -KILL "$2"; fi
  status=0
  wait "$2" || status=$?
}
