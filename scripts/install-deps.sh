#!/usr/bin/env bash
# Brings every Debian package the project builds, tests and plays with.
# Idempotent: silent when everything is already there; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format-14 libclang-rt-14-dev libc++-14-dev libc++abi-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libpugixml-dev libsqlite3-dev zlib1g-dev libphysfs-dev
  libcairo2-dev libpng-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libmp3lame-dev
  libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev
  openjdk-17-jdk-headless
  tiled xvfb xauth xdotool valgrind
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
