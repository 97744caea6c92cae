#!/usr/bin/env bash
# The real program started where its start cannot go on as usual. None of
# these may end it with an abort (a crash, a core dump) before its window:
#   no-display     no window system can be reached: it says so and ends
#                  with status 1, having opened no file.
# Usage: starts_that_cannot_go_on.sh PROGRAM
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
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

for case in no-display; do
  rm -f co2.csv nuvl.ini stderr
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
  esac
done
exit "$failed"
