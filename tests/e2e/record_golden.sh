#!/bin/sh
# Records the bot's run of every level as the golden replays the end-to-end suite plays back:
# level N with seed N, the bot's outcome written as the last line. Up to level 18 the profile is
# fresh (the starter marine); from level 19 on it holds marine 1 with 1000 bullets, the gun the
# campaign's shop has bought by then (the end-to-end suite prepares the same profile).
# Re-record only on purpose (a change to the game or the bot that changes how a level plays), and
# review the outcomes that changed.  Usage: tests/e2e/record_golden.sh build/runner/skarnox
set -eu
bin=${1:?usage: $0 path/to/skarnox}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shop_gun_from=19
for level in $(seq 1 26); do
    out="$here/golden/level$level.replay"
    profile="$work/profile$level.db"
    if [ "$level" -ge "$shop_gun_from" ]; then
        "$bin" --headless --frames 5 --profile "$profile" >/dev/null 2>&1
        python3 - "$profile" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executemany("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)",
               [("unlock_marine1", 1), ("curr_marine", 1), ("num_ammo1", 1000)])
db.commit()
EOF
    fi
    if ! result=$("$bin" --headless --autoplay --level "$level" --seed "$level" --frames 54000 \
                  --profile "$profile" --record "$out" 2>/dev/null); then
        echo "level $level: $result" >&2
        exit 1
    fi
    echo "# $result" >> "$out"
    echo "$result"
done
