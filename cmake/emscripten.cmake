# The browser build with Debian's emscripten, on libraries built from Debian's source packages by
# scripts/build-web-deps.sh into SKARNOX_WEB_DEPS. Emscripten's ports are never used: they download,
# and the sysroot's own SDL2 package file would switch its port on, so every package is named here.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(SKARNOX_WEB_DEPS "$ENV{SKARNOX_WEB_DEPS}" CACHE PATH "Prefix of the libraries built for the browser")
# CMake's test builds read this file again, with nothing of the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKARNOX_WEB_DEPS)
if(NOT SKARNOX_WEB_DEPS OR NOT EXISTS "${SKARNOX_WEB_DEPS}/.complete")
  message(FATAL_ERROR "SKARNOX_WEB_DEPS must name a finished prefix of scripts/build-web-deps.sh (make web does both)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${SKARNOX_WEB_DEPS}")
set(SDL2_DIR "${SKARNOX_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SDL2_image_DIR "${SKARNOX_WEB_DEPS}/lib/cmake/SDL2_image" CACHE PATH "" FORCE)
set(SDL2_mixer_DIR "${SKARNOX_WEB_DEPS}/lib/cmake/SDL2_mixer" CACHE PATH "" FORCE)
set(ENV{NODE_PATH} /usr/share/nodejs)
set(ENV{PKG_CONFIG_LIBDIR} "${SKARNOX_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(SQLite3_INCLUDE_DIR "${SKARNOX_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${SKARNOX_WEB_DEPS}/lib/libsqlite3.a" CACHE FILEPATH "" FORCE)
set(ZLIB_ROOT "${SKARNOX_WEB_DEPS}")

# The engine's Java bridge only needs jni.h, which is the same for every target; in a browser every
# lookup fails as on a desktop without a JVM.
find_path(JNI_HEADER_DIR jni.h PATHS /usr/lib/jvm/java-17-openjdk-amd64/include /usr/lib/jvm/default-java/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# Debian's emscripten looks for its acorn module in Debian's shared node modules, which the
# installed node does not search: every compile and link step is given the path.
set(SKARNOX_EMSDK_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${SKARNOX_EMSDK_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${SKARNOX_EMSDK_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${SKARNOX_EMSDK_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${SKARNOX_EMSDK_ENV})
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node CACHE FILEPATH "" FORCE)
# Natively the libraries' headers are on the compiler's own path; parts that include them without
# linking them (the engine's base) find them here the same way.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${SKARNOX_WEB_DEPS}/include")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${SKARNOX_WEB_DEPS}/include")
