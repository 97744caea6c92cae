#!/usr/bin/env bash
# The real program started where its start cannot go on as usual. None of
# these may end it with an abort (a crash, a core dump) before its window:
#   no-display     no window system can be reached: it says so and ends
#                  with status 1, having written no file;
#   unreadable-bill  a bill written with another decimal separator (a start
#                  in a locale that writes "2870,5"): the failure message,
#                  the window in the state reached, and an end from outside
#                  that saves and keeps the bill as it was written.
# Usage: starts_that_cannot_go_on.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/program_runs.sh"

dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
cp "$1" "$dir/nuvrel"  # the settings file lives beside the program
cd "$dir"
ulimit -c 0  # an abort shows in the status; no core file is wanted here
export LC_ALL=C.UTF-8 LANG=C.UTF-8

failed=0
fail() { echo "$case: $*"; cat stderr; failed=1; }
snapshot() { find . -type f ! -name stderr -printf '%p %s %T@\n' | sort; }

# A display number no X server answers at, on disk or in the abstract namespace.
free_display() {
  for n in $(seq 90 999); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix ||
      { echo ":$n"; return; }
  done
}

# The month records of a year in which March's water bill was written as
# "2870,5": months without rates of their own, no other bill.
write_records_with_unreadable_bill() {
  local keys=(E W G L Gas K T Gomi E_m W_m G_m L_m Gas_m K_m T_m E_k W_k G_k L_k)
  local billed=(E W G L Gas K T) line month k
  line='"月"'
  for k in "${keys[@]}"; do line+=",\"$k\""; done
  for k in "${billed[@]}"; do line+=",\"${k}_bill\""; done
  for k in "${billed[@]}"; do line+=",\"${k}_with\""; done
  printf '%s\r\n' "$line" >co2-months.csv
  for month in $(seq 1 12); do
    line="\"$month\""
    for k in $(seq 1 33); do
      if [ "$month" = 3 ] && [ "$k" = 21 ]; then line+=',"2870,5"'; else line+=',""'; fi
    done
    printf '%s\r\n' "$line" >>co2-months.csv
  done
}

for case in no-display unreadable-bill; do
  rm -f co2.csv co2-months.csv nuvl.ini stderr
  case $case in
    no-display)
      before=$(snapshot)
      status=0
      env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$(free_display)" timeout 60 ./nuvrel \
        >/dev/null 2>stderr || status=$?
      [ "$status" = 1 ] || fail "ended with status $status, not 1"
      grep -q '^nuvrel: the window cannot be shown' stderr || fail "did not say why it ended"
      [ "$(snapshot)" = "$before" ] || fail "touched the folder: $(ls -A | tr '\n' ' ')"
      ;;
    unreadable-bill)
      write_records_with_unreadable_bill
      QT_QPA_PLATFORM=offscreen ./nuvrel >/dev/null 2>stderr &
      pid=$!
      # Its failure message open, or it ended already.
      wait_for waits_in_event_loop "$pid" || gone "$pid" || fail "never waited for the user"
      if gone "$pid"; then status=0; wait "$pid" || status=$?; else end_with TERM "$pid"; fi
      pid=
      [ "$status" = 0 ] || fail "ended with status $status, not 0"
      grep -q '"2870,5"' co2-months.csv || fail "the bill as written was lost"
      [ "$(grep -c $'\r$' co2.csv 2>/dev/null)" = 17 ] || fail "the ledger was not saved whole"
      ;;
  esac
done
exit "$failed"
