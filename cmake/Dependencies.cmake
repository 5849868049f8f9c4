# Every third-party library comes from Debian 12 packages (scripts/install-deps.sh; a cross build's
# from scripts/install-arm64-deps.sh). SDL2_image and SDL2_mixer ship broken version files: no
# version argument.

# What the engine and the game library need, on every platform.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# A static build of SDL and its two libraries (the browser's) names its targets -static.
foreach(sdl_lib SDL2 SDL2_image SDL2_mixer)
  if(NOT TARGET ${sdl_lib}::${sdl_lib} AND TARGET ${sdl_lib}::${sdl_lib}-static)
    add_library(${sdl_lib}::${sdl_lib} ALIAS ${sdl_lib}::${sdl_lib}-static)
  endif()
endforeach()
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
# pkg-config answers for the machine it runs on: a cross build asks it only when its toolchain
# names the target's own (PKG_CONFIG_EXECUTABLE, as cmake/aarch64-linux-gnu.cmake does) or the
# environment points it at the target's files (PKG_CONFIG_LIBDIR); otherwise the host's .pc files
# would hand the target the host's libraries. Without it, libraries are found by find_path and
# find_library, which keep to CMAKE_FIND_ROOT_PATH (an NDK build's sysroot and prefix).
# (Looked at before find_package(PkgConfig), which would fill PKG_CONFIG_EXECUTABLE in with the
# host's own.)
set(SKARNOX_PKG_CONFIG OFF)
if(NOT CMAKE_CROSSCOMPILING OR PKG_CONFIG_EXECUTABLE OR DEFINED ENV{PKG_CONFIG_LIBDIR})
  find_package(PkgConfig)
  set(SKARNOX_PKG_CONFIG ${PKG_CONFIG_FOUND})
endif()

# PhysicsFS reads the content pack when it comes as one zip archive. An app whose pack is its
# package's assets folder needs none: -DSKARNOX_WITH_PHYSFS=OFF builds the engine without it
# (a .zip pack is then refused with one line). Debian's libphysfs-dev is one per machine (not
# multiarch): a cross build takes its header, the same for every architecture, with the target's
# own runtime library.
option(SKARNOX_WITH_PHYSFS "read the content pack from a zip archive too (PhysicsFS)" ON)
add_library(skarnox_physfs INTERFACE)
if(SKARNOX_WITH_PHYSFS)
  if(SKARNOX_PKG_CONFIG)
    pkg_check_modules(PHYSFS IMPORTED_TARGET physfs)
  endif()
  if(PHYSFS_FOUND)
    target_link_libraries(skarnox_physfs INTERFACE PkgConfig::PHYSFS)
  else()
    find_path(PHYSFS_HEADER_DIR physfs.h REQUIRED)
    find_library(PHYSFS_RUNTIME NAMES physfs libphysfs.so.1 REQUIRED)
    target_include_directories(skarnox_physfs INTERFACE ${PHYSFS_HEADER_DIR})
    target_link_libraries(skarnox_physfs INTERFACE ${PHYSFS_RUNTIME})
  endif()
  target_compile_definitions(skarnox_physfs INTERFACE SKARNOX_WITH_PHYSFS=1)
else()
  target_compile_definitions(skarnox_physfs INTERFACE SKARNOX_WITH_PHYSFS=0)
endif()

# find_package(JNI) only finds Debian's JDK 17 when JAVA_HOME names it; a newer JDK is installed too.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
endif()
set(SKARNOX_DESKTOP_PARTS ON)
if(SKARNOX_LIBRARY_ONLY OR CMAKE_CROSSCOMPILING)
  set(SKARNOX_DESKTOP_PARTS OFF)
endif()
if(SKARNOX_DESKTOP_PARTS)
  # The bridge's tests start a real JVM.
  # The JVM alone: the bridge draws nothing, so no AWT (the headless JDK has none).
  find_package(JNI REQUIRED COMPONENTS JVM)
  find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
else()
  # The library only calls into the JVM of the app that loads it: jni.h is all it needs (an NDK
  # has it in its sysroot).
  find_path(JNI_HEADER_DIR jni.h HINTS $ENV{JAVA_HOME}/include REQUIRED)
  set(JNI_INCLUDE_DIRS ${JNI_HEADER_DIR})
  if(EXISTS ${JNI_HEADER_DIR}/linux/jni_md.h)
    list(APPEND JNI_INCLUDE_DIRS ${JNI_HEADER_DIR}/linux)
  endif()
endif()
if(SKARNOX_LIBRARY_ONLY)
  return()
endif()

find_package(GTest REQUIRED)
if(SKARNOX_DESKTOP_PARTS)
  # The content tools (drawing, fonts, sound) and the benchmarks run on the build machine only.
  find_package(Freetype REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
  find_package(PNG REQUIRED)
  find_package(benchmark REQUIRED)
  find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
  find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
endif()
