#!/usr/bin/env bash
# The program links the real system calls: the fault-injecting ones of the
# tests, and their controls, must never reach a user.
# Usage: real_system_calls.sh PROGRAM
set -euo pipefail

symbols=$(nm -C "$1")
if ! grep -q 'nuvrel::sys::Open(' <<<"$symbols"; then
  echo "$1: no nuvrel::sys::Open; the symbols cannot tell which system calls it links" >&2
  exit 1
fi
if grep -E 'nuvrel::testing::' <<<"$symbols" >&2; then
  echo "$1 contains the tests' fault injection" >&2
  exit 1
fi
echo "$1 links the real system calls"
