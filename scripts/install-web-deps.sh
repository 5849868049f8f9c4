#!/usr/bin/env bash
# Brings what the browser build needs beyond the native one: Debian's emscripten (used offline, never
# its ports, which download), Debian's chromium for the headless page tests, the tools that make
# SQLite's amalgamation, and a deb-src line for the machine's own Debian mirror so that the
# libraries can be built from Debian's source packages.
# Idempotent: silent when everything is already there; uses sudo when not root.
set -euo pipefail

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium tcl dpkg-dev gzip python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Source lines for the same Debian mirrors the machine installs binaries from, so that
# `apt-get source` takes the very versions the native build links against.
src_list=/etc/apt/sources.list.d/skarnox-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    # Keep the stanzas that name a Debian archive (signed by Debian's keyring), as deb-src.
    awk 'BEGIN { RS=""; ORS="\n\n" }
         /debian-archive-keyring/ && /(^|\n)Types:[^\n]*deb/ {
           gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb +(\[[^]]*\] +)?https?://[^ ]*debian' "$f" | sed 's/^deb /deb-src /' |
      awk '{ uri=$2; if ($2 ~ /^\[/) uri=$3; print }' >>"$tmp.list" || true
  done
  if [ -s "$tmp" ]; then
    "${as_root[@]}" install -m 644 "$tmp" "$src_list"
  elif [ -s "$tmp.list" ]; then
    src_list=/etc/apt/sources.list.d/skarnox-src.list
    "${as_root[@]}" install -m 644 "$tmp.list" "$src_list"
  else
    echo "install-web-deps: no Debian mirror found in the apt sources to take source packages from" >&2
    rm -f "$tmp" "$tmp.list"
    exit 1
  fi
  rm -f "$tmp" "$tmp.list"
  need_update=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ] && exit 0
echo "installing for the web build: ${missing[*]:-source lists}"
"${as_root[@]}" apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
