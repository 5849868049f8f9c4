#!/usr/bin/env bash
# What `make test-arm64` needs beyond the native packages: Debian's arm64 cross toolchain, the arm64
# builds of the libraries the engine links (multiarch, next to the native ones, same versions) and
# qemu to run arm64 programs. Idempotent: silent when everything is there; uses sudo when not root.
#
# libphysfs-dev is not multiarch (one per machine): the cross build uses the native package's
# header, which is the same for every architecture, with the arm64 runtime library libphysfs1.
# libjack-dev is named so that the mixer's MIDI dependency takes the JACK the native side has.
# pkgconf:arm64 gives aarch64-linux-gnu-pkg-config, which the toolchain file names.
set -euo pipefail

packages=(
  crossbuild-essential-arm64 qemu-user-static pkgconf:arm64
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-mixer-dev:arm64 libjack-dev:arm64
  libbox2d-dev:arm64 libpugixml-dev:arm64 libsqlite3-dev:arm64 zlib1g-dev:arm64 libphysfs1:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
)

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing for arm64: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64
fi
"${as_root[@]}" apt-get update -qq
# A native package the arm64 one must match (same version) is brought up with it; nothing native
# may be removed on the way.
if "${as_root[@]}" apt-get install -s --no-install-recommends "${missing[@]}" | grep -q '^Remv '; then
  echo "install-arm64-deps: installing ${missing[*]} would remove native packages; stopping" >&2
  exit 1
fi
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
