#!/usr/bin/env bash
# The page tests' node modules (puppeteer-core, pinned by web/test/package-lock.json) into DIR, with
# npm from the npm registry: install scripts off, so nothing downloads a browser (the tests drive
# Debian's chromium). Silent when DIR already holds this lock's modules.
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")/.." && pwd)
lock="$here/web/test/package-lock.json"
stamp="$dir/.lock-sha256"
want=$(sha256sum "$lock" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && [ -d "$dir/node_modules/puppeteer-core" ]; then
  exit 0
fi
mkdir -p "$dir"
cp "$here/web/test/package.json" "$lock" "$dir/"
echo "installing the page tests' node modules into $dir"
(cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
echo "$want" >"$stamp"
