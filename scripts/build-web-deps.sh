#!/usr/bin/env bash
# Builds the third-party libraries for the browser with Debian's emscripten, from Debian's own source
# packages (the same versions the native build links against), into one prefix:
#   scripts/build-web-deps.sh CACHE_DIR
# prints the prefix's path on its last line. The prefix is named after the versions of every source
# package, of emscripten and of this script, so a rebuilt library comes only with a new version, and
# a finished prefix is reused as it is (CI keeps one outside its clean clone). Emscripten's own ports
# are never used: they download.
set -euo pipefail

cache=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-4}
mkdir -p "$cache/src" "$cache/build"

# Debian's emscripten needs Debian's shared node modules (acorn) on NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

packages=(zlib libpng1.6 libsdl2 libsdl2-image libsdl2-mixer box2d pugixml libphysfs sqlite3 googletest)

# The version apt would fetch for each source package.
declare -A version
key="emscripten=$(dpkg-query -W -f='${Version}' emscripten) script=$(sha256sum "$0" | cut -c1-16)"
for p in "${packages[@]}"; do
  dsc=$(apt-get source --print-uris "$p" 2>/dev/null | grep -o "'[^']*\.dsc'" | head -1 || true)
  if [ -z "$dsc" ]; then
    echo "build-web-deps: no source package $p (is there a deb-src line? scripts/install-web-deps.sh adds one)" >&2
    exit 1
  fi
  v=${dsc##*/${p}_}
  v=${v%.dsc\'}
  version[$p]=${v//%2b/+}
  key+=" $p=${version[$p]}"
done
prefix="$cache/prefix-$(echo "$key" | sha256sum | cut -c1-16)"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$prefix"
echo "$key" >"$prefix/.versions"

# Unpacks a source package once per version; prints its folder.
fetch() {
  local p=$1 dir="$cache/src/$1_${version[$1]}"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    if ! (cd "$dir.tmp" && apt-get source -qq "$p" >/dev/null 2>&1); then
      echo "build-web-deps: apt-get source $p failed" >&2
      return 1
    fi
    local tree
    tree=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$tree" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

log="$prefix/build.log"
: >"$log"
step() { echo "  web deps: $1" >&2; }

# Everything static, no threads (the page runs without the cross-origin isolation they need).
cmake_lib() {
  local src=$1 name=$2; shift 2
  local b="$cache/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >>"$log" 2>&1
  cmake --build "$b" -j "$jobs" >>"$log" 2>&1
  cmake --install "$b" >>"$log" 2>&1
}

build_all() {
  step "zlib ${version[zlib]}"
  # zlib's CMake wants a Windows resource file that Debian's source leaves out: its configure.
  local z; z=$(fetch zlib)
  rm -rf "$cache/build/zlib"; cp -a "$z" "$cache/build/zlib"
  (cd "$cache/build/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j "$jobs" libz.a && emmake make install) >>"$log" 2>&1

  step "libpng ${version[libpng1.6]}"
  cmake_lib "$(fetch libpng1.6)" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" -DSKIP_INSTALL_PROGRAMS=ON

  step "SDL2 ${version[libsdl2]}"
  cmake_lib "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_OPENGLES=ON

  step "SDL2_image ${version[libsdl2-image]}"
  cmake_lib "$(fetch libsdl2-image)" sdl2-image -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

  step "SDL2_mixer ${version[libsdl2-mixer]}"
  cmake_lib "$(fetch libsdl2-mixer)" sdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF

  step "box2d ${version[box2d]}"
  cmake_lib "$(fetch box2d)" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

  step "pugixml ${version[pugixml]}"
  cmake_lib "$(fetch pugixml)" pugixml -DPUGIXML_BUILD_TESTS=OFF

  step "PhysicsFS ${version[libphysfs]}"
  cmake_lib "$(fetch libphysfs)" physfs -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_STATIC=ON \
    -DPHYSFS_BUILD_TEST=OFF -DPHYSFS_BUILD_DOCS=OFF

  step "SQLite ${version[sqlite3]}"
  # Debian's source is SQLite's tree: its own build makes the one-file amalgamation (with tclsh,
  # natively), which is then compiled for the browser.
  local s; s=$(fetch sqlite3)
  local b="$cache/build/sqlite3"
  rm -rf "$b"; mkdir -p "$b"
  (cd "$b" && "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c &&
     emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
     emar rcs libsqlite3.a sqlite3.o) >>"$log" 2>&1
  install -m 644 "$b/libsqlite3.a" "$prefix/lib/"
  install -m 644 "$b/sqlite3.h" "$s/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    install -m 644 "$b/sqlite3.h" "$prefix/include/"

  step "googletest ${version[googletest]}"
  cmake_lib "$(fetch googletest)" googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
}

# (Not under `if`: that would switch off -e inside the steps.)
trap 'echo "build-web-deps: failed; the last lines of $log:" >&2; tail -30 "$log" >&2' ERR
build_all
trap - ERR
touch "$prefix/.complete"
echo "$prefix"
