#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time: scripts/fuzz.sh BUILD_DIR SECONDS [JOBS]
# Each fuzzer runs for its share of SECONDS (fuzz/CMakeLists.txt: level loading three times as
# long, the settings store twice, the small readers half), so the time goes where the surface is;
# the shares add up to a little more than SECONDS a fuzzer. Each keeps its corpus in
# BUILD_DIR/fuzz/corpus/<name> (seeded from the content and fuzz/seeds on the first run) and writes
# what makes it fail to BUILD_DIR/fuzz/findings/<name>/. Up to JOBS fuzzers (default: the CPUs)
# run side by side, each on one core, so each gets its whole time; the longest start first, so
# the short ones fill in beside them.
set -euo pipefail
build=${1:?build dir}
seconds=${2:-60}
jobs=${3:-$(nproc)}
list="$build/fuzz/fuzzers.list"
[ -f "$list" ] || { echo "fuzz: $list is missing; configure with -DSKARNOX_FUZZ=ON" >&2; exit 2; }

# One fuzzer's run; its outcome is the exit code, its report the lines it prints.
fuzz_one() {
  local name=$1 binary=$2 dict=$3 seconds=$4 seeds=$5
  local corpus="$build/fuzz/corpus/$name" findings="$build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  for seed in $seeds; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/"
  done
  if [ -z "$(ls -A "$corpus")" ]; then
    echo "fuzz: $name has no seeds ($seeds)" >&2
    return 1
  fi
  local options=()
  [ "$dict" != "-" ] && options+=(-dict="$dict")
  if ! "$binary" "${options[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" >"$build/fuzz/$name.log" 2>&1; then
    { echo "fuzz: $name FOUND A FAULT; see $build/fuzz/$name.log and $findings/"; tail -n 40 "$build/fuzz/$name.log"; } >&2
    return 1
  fi
  echo "fuzz: $name ran ${seconds}s: $(grep -E '^stat::number_of_executed_units' "$build/fuzz/$name.log" || true)"
}

declare -A running=()  # pid -> fuzzer name
failed=()
# Waits for one of the running fuzzers and notes it if it failed.
reap_one() {
  local pid status=0
  wait -n -p pid || status=$?
  [ "$status" -eq 0 ] || failed+=("${running[$pid]}")
  unset "running[$pid]"
}

# Each line: name binary dict share seeds..., run longest share first.
while read -r name binary dict share seeds; do
  [ -n "$name" ] || continue
  own=$(( seconds * share / 100 ))
  [ "$own" -ge 1 ] || own=1
  while [ ${#running[@]} -ge "$jobs" ]; do reap_one; done
  echo "fuzz: $name for ${own}s"
  fuzz_one "$name" "$binary" "$dict" "$own" "$seeds" &
  running[$!]=$name
done < <(sort -k4,4nr "$list")
while [ ${#running[@]} -gt 0 ]; do reap_one; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no faults"
