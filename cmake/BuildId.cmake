# Writes the build id header: a short hash of the sources that make the game's binaries and of the
# way they are compiled. Same sources and settings give the same id; the header is rewritten only
# when the id changes, so an unchanged tree rebuilds nothing.
# Inputs: SOURCE_DIR, OUTPUT, FLAVOUR (build type, compiler and options).
set(parts "${FLAVOUR}")
foreach(dir engine game runner)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp"
       "${SOURCE_DIR}/${dir}/CMakeLists.txt")
  list(SORT files)
  foreach(f IN LISTS files)
    file(SHA256 "${SOURCE_DIR}/${f}" h)
    string(APPEND parts "|${f}:${h}")
  endforeach()
endforeach()
string(SHA256 id "${parts}")
string(SUBSTRING "${id}" 0 12 id)
set(text "#pragma once\n#define SKARNOX_BUILD_ID \"${id}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
