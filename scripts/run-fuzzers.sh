#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a bounded time, one after
# the other, over a working corpus grown from the seeds in fuzz/corpus.
# Usage: run-fuzzers.sh BUILD_DIR SECONDS_EACH
# Exits non-zero at the first target that finds a crash, a sanitizer report
# or a broken property; the input that did it is kept in BUILD_DIR/findings.
set -euo pipefail

build=$(realpath "$1")
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=(ledger_reader_fuzz settings_reader_fuzz household_reference_fuzz household_profile_fuzz parse_decimal_fuzz parse_integer_fuzz round_trip_fuzz saving_measures_fuzz start_steps_fuzz year_files_fuzz year_target_fuzz)

mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp -n "$source_dir/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  log="$build/findings/$target.log"
  start=$(date +%s)
  # A target's dictionary, where it has one, gives the mutations the words
  # and figures its files are made of.
  dict=()
  if [[ -f "$source_dir/fuzz/$target.dict" ]]; then dict=(-dict="$source_dir/fuzz/$target.dict"); fi
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      "${dict[@]}" -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target failed; see $log" >&2
    exit 1
  fi
  runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz: $target ran $runs inputs in $(( $(date +%s) - start )) s, nothing found"
done
