#!/usr/bin/env bash
# The real program started twice over one folder: the second says the first
# is running, and a log-out's SIGTERM while it says so ends it at once,
# having touched no file, with the first still running. Once both have
# ended, nothing of theirs is left but the two files: no lock beside the
# ledger, no socket in the runtime folder or the abstract namespace.
# Run with a runtime folder (the socket is a file there) and without one
# (the socket has an abstract name), over the same folder.
# Usage: second_copy.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/program_runs.sh"

dir=$(mktemp -d)
runtime=$(mktemp -d)
logs=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$dir" "$runtime" "$logs"
}
trap cleanup EXIT
chmod 700 "$runtime"
cp "$1" "$dir/nuvrel"  # the settings file lives beside the program
cd "$dir"
export QT_QPA_PLATFORM=offscreen

failed=0
fail() { echo "$mode: $*"; failed=1; }

abstract_socket_listed() { grep -q "@$1\$" /proc/net/unix; }
socket_file() { find "$runtime/nuvrel" -name '*.sock' 2>/dev/null | head -n 1; }
has_socket_file() { [ -n "$(socket_file)" ]; }
# Every file of the folder with its bytes and time.
snapshot() { find . -type f -printf '%p %s %T@\n' | sort; md5sum ./* 2>/dev/null | sort; }

hash=""
for mode in runtime-folder abstract-name; do
  if [ "$mode" = runtime-folder ]; then export XDG_RUNTIME_DIR=$runtime; else unset XDG_RUNTIME_DIR; fi
  rm -f co2.csv nuvl.ini

  ./nuvrel >/dev/null 2>"$logs/first" &
  first=$!
  pids+=("$first")
  if [ "$mode" = runtime-folder ]; then
    wait_for has_socket_file || fail "the first never listened"
    hash=$(basename "$(socket_file)" .sock)
    [ "$(stat -c %a "$runtime/nuvrel")" = 700 ] || fail "the runtime folder of ours is not private"
  else
    wait_for abstract_socket_listed "nuvrel-$(id -u)-$hash" || fail "the first never listened"
  fi
  before=$(snapshot)

  ./nuvrel >/dev/null 2>"$logs/second" &
  second=$!
  pids+=("$second")
  wait_for waits_in_event_loop "$second" || echo "$mode: cannot tell when the message is open; signalled anyway"
  end_with TERM "$second"
  [ "$status" = 0 ] || { fail "the second ended with $status"; cat "$logs/second"; }
  kill -0 "$first" 2>/dev/null || fail "the first did not survive the second"
  [ "$(snapshot)" = "$before" ] || fail "the second changed a file"

  end_with TERM "$first"
  [ "$status" = 0 ] || { fail "the first ended with $status"; cat "$logs/first"; }
  left=$(ls -A | tr '\n' ' ')
  [ "$left" = "co2.csv nuvl.ini nuvrel " ] || fail "left in the ledger's folder: $left"
  [ -z "$(socket_file)" ] || fail "left in the runtime folder: $(socket_file)"
  if abstract_socket_listed "nuvrel-$(id -u)-$hash"; then fail "the abstract socket is still there"; fi
done
exit "$failed"
