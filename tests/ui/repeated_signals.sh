#!/usr/bin/env bash
# The real program ended from outside twice in quick succession, as a
# desktop session or a service manager may do: the second signal must not
# kill it, and both files must be saved whole.
# Usage: repeated_signals.sh PROGRAM (NUVREL_TEST_PLATFORM: the Qt platform,
# offscreen unless set)
set -euo pipefail
source "$(dirname "$0")/program_runs.sh"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/nuvrel"  # the settings file lives beside the program
cd "$dir"

failed=0
signals=(TERM INT HUP)
for trial in $(seq 0 8); do
  QT_QPA_PLATFORM=${NUVREL_TEST_PLATFORM:-offscreen} ./nuvrel >/dev/null 2>"stderr.$trial" &
  pid=$!
  for _ in $(seq 1 600); do catches_sigterm "$pid" && break; sleep 0.05; done
  kill -TERM "$pid"
  sleep "0.0$(( 25 + trial * 4 ))"
  kill "-${signals[trial % 3]}" "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "trial $trial: exit status $status"; cat "stderr.$trial"; failed=1
  fi
  if [ "$(grep -c $'\r$' co2.csv 2>/dev/null)" != 17 ] || ! grep -q 'L_k=1800' nuvl.ini 2>/dev/null; then
    echo "trial $trial: a file is missing or incomplete"; failed=1
  fi
done
exit "$failed"
