#!/usr/bin/env bash
# The program links neither Qt's print support nor the workbook writer:
# each is loaded when first used, so a start that uses neither never maps or
# relocates them.
# Usage: deferred_libraries.sh PROGRAM
set -euo pipefail

libraries=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$libraries" ] || { echo "$1: its libraries cannot be read" >&2; exit 1; }
status=0
for deferred in libQt6PrintSupport libxlsxwriter; do
  if grep -q "^$deferred" <<<"$libraries"; then
    echo "$1 links $deferred, which it should load when first used" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$1 links neither print support nor the workbook writer"
exit "$status"
