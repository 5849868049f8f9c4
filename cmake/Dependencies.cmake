# Every third-party library comes from Debian 12 packages (scripts/install-deps.sh).
# SDL2_image and SDL2_mixer ship broken version files: no version argument.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-ft)
# PhysicsFS reads the content pack when it comes as one zip archive.
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

# find_package(JNI) only finds Debian's JDK 17 when JAVA_HOME names it; a newer JDK is installed too.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(ENV{JAVA_HOME} /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED)
find_package(Java 17 REQUIRED COMPONENTS Development Runtime)

find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
