#!/usr/bin/env bash
# The two folders start-up is timed over (STARTUP.md): OUT/empty, a first
# start, and OUT/full, a household's folder after thirty years of use (a
# full co2.csv, co2-1996.csv to co2-2025.csv, twenty dated backups). Then,
# for each, the program started to its first paint against a bare window of
# the same size, in turn, under an X server, with /usr/bin/time's figures.
#
#   xvfb-run -a bench/start_folders.sh [BUILD] [OUT] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
out=${2:-$(mktemp -d)}
runs=${3:-9}

rm -rf "$out/empty" "$out/full"
mkdir -p "$out/empty"
"$build/bench/nuvrel_start_folder" "$out/full"
echo "folders: $out/empty $out/full"

# Peak memory (maximum resident set, KiB) and elapsed seconds of one run.
measure() {
  /usr/bin/time -f '%M %e' "$@" 2>&1 >/dev/null | tail -1
}

for folder in empty full; do
  echo "== $folder: nuvrel_first_paint, then bare_first_paint (peak KiB, seconds)"
  (
    cd "$out/$folder"
    for _ in $(seq "$runs"); do
      echo "$(measure "$build/bench/nuvrel_first_paint")  $(measure "$build/bench/bare_first_paint")"
    done
  )
done
