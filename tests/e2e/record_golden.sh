#!/bin/sh
# Records the bot's run of every level as the golden replays the end-to-end suite plays back:
# level N from a fresh profile with seed N, the bot's outcome written as the last line.
# Re-record only on purpose (a change to the game or the bot that changes how a level plays), and
# review the outcomes that changed.  Usage: tests/e2e/record_golden.sh build/runner/skarnox
set -eu
bin=${1:?usage: $0 path/to/skarnox}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in $(seq 1 26); do
    out="$here/golden/level$level.replay"
    if ! result=$("$bin" --headless --autoplay --level "$level" --seed "$level" --frames 54000 \
                  --profile "$work/profile$level.db" --record "$out" 2>/dev/null); then
        echo "level $level: $result" >&2
        exit 1
    fi
    echo "# $result" >> "$out"
    echo "$result"
done
