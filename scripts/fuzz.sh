#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time: scripts/fuzz.sh BUILD_DIR SECONDS
# Each fuzzer keeps its corpus in BUILD_DIR/fuzz/corpus/<name> (seeded from the content on the
# first run) and writes what makes it fail to BUILD_DIR/fuzz/findings/<name>/.
set -euo pipefail
build=${1:?build dir}
seconds=${2:-60}
list="$build/fuzz/fuzzers.list"
[ -f "$list" ] || { echo "fuzz: $list is missing; configure with -DSKARNOX_FUZZ=ON" >&2; exit 2; }

failed=()
while read -r name binary dict seeds; do
  [ -n "$name" ] || continue
  corpus="$build/fuzz/corpus/$name"
  findings="$build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  for seed in $seeds; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/"
  done
  if [ -z "$(ls -A "$corpus")" ]; then
    echo "fuzz: $name has no seeds ($seeds)" >&2
    failed+=("$name")
    continue
  fi
  options=()
  [ "$dict" != "-" ] && options+=(-dict="$dict")
  echo "fuzz: $name for ${seconds}s"
  if ! "$binary" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" >"$build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name FOUND A FAULT; see $build/fuzz/$name.log and $findings/" >&2
    tail -n 40 "$build/fuzz/$name.log" >&2
    failed+=("$name")
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/fuzz/$name.log" | tail -n 2 || true
  fi
done <"$list"

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no faults"
