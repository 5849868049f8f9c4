# The module order in cmake/layers.txt, made something the build enforces rather than a convention.
#
# Each layer is an object library compiled with one include folder of its own: links to the module
# folders of its layer and of the layers below it, nothing else. An include of a module above
# (`"engine/app/Director.h"` from engine/base, `<engine/app/Director.h>`, `"runner/..."` from the
# game) finds no file and does not compile. Each layer is also linked once into a shared library of
# its own, against the layers below it only and with every symbol resolved, so a call up a layer
# (a declaration written by hand instead of included) does not link either. The products
# (skengine, skarnox) are made of the same objects. A relative include (`"../app/Director.h"`)
# would still reach a source file's neighbours: tests/layers/check_layers.py refuses those.

file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt SKARNOX_LAYER_LINES REGEX "^[^#]")
set(SKARNOX_LAYER_STAGE ${CMAKE_BINARY_DIR}/layers)

# The link check needs a linker that can be told to resolve everything, and a build whose runtime
# is linked into every library (the sanitizer runtimes of clang live in the executables only). An
# app's build makes the two libraries and nothing else; the desktop build checks the same sources.
set(_link_check ON)
if(SKARNOX_SANITIZE OR SKARNOX_FUZZ OR SKARNOX_LIBRARY_ONLY OR EMSCRIPTEN OR APPLE)
  set(_link_check OFF)
endif()
option(SKARNOX_LAYER_LINK_CHECK "Link each layer alone against the layers below it, every symbol resolved" ${_link_check})

function(_skarnox_layer_name line out)
  string(REGEX REPLACE "[/ ]+" "_" name "${line}")
  set(${out} layer_${name} PARENT_SCOPE)
endfunction()

# Makes `stage` hold links to exactly `modules` (folders under the source root).
function(_skarnox_stage stage modules)
  foreach(top engine game)
    file(MAKE_DIRECTORY ${stage}/${top})
    file(GLOB present LIST_DIRECTORIES true ${stage}/${top}/*)
    foreach(link ${present})
      file(RELATIVE_PATH module ${stage} ${link})
      if(IS_SYMLINK ${link} AND NOT module IN_LIST modules)
        file(REMOVE ${link})
      endif()
    endforeach()
  endforeach()
  foreach(module ${modules})
    if(NOT EXISTS ${stage}/${module})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${module} ${stage}/${module} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Every module folder has a layer: a new one without its line would compile against nothing.
function(_skarnox_check_every_module_has_a_layer top known)
  file(GLOB folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${top}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder})
      file(RELATIVE_PATH module ${CMAKE_SOURCE_DIR} ${folder})
      if(NOT module IN_LIST known)
        message(FATAL_ERROR "${module} has no layer: give it its place in cmake/layers.txt")
      endif()
    endif()
  endforeach()
endfunction()

# skarnox_layers(TOP engine|game LIBS <what every layer of TOP uses> [EXCLUDE <sources>]
#                [DEFINITIONS <compile definitions>] [SYSTEM_INCLUDES <folders>])
# Makes one object library a layer of TOP (named layer_<modules>) and, with the link check on, its
# shared check library (layer_<modules>_link). Sets SKARNOX_<TOP>_OBJECTS in the caller to the
# objects of every layer of TOP; the global property SKARNOX_LAYER_TARGETS lists the object
# libraries of every layer made so far.
function(skarnox_layers)
  cmake_parse_arguments(L "" "TOP" "LIBS;EXCLUDE;DEFINITIONS;SYSTEM_INCLUDES" ${ARGN})
  set(seen "")
  set(objects "")
  set(layers "")
  get_property(below GLOBAL PROPERTY SKARNOX_LAST_LAYER_LINK)
  set(index 0)
  foreach(line ${SKARNOX_LAYER_LINES})
    string(REGEX REPLACE " +" ";" modules "${line}")
    list(APPEND seen ${modules})
    list(GET modules 0 first)
    if(NOT first MATCHES "^${L_TOP}/")
      math(EXPR index "${index} + 1")
      continue()
    endif()
    _skarnox_layer_name("${line}" name)
    set(stage ${SKARNOX_LAYER_STAGE}/${index})
    _skarnox_stage(${stage} "${seen}")

    set(sources "")
    foreach(module ${modules})
      file(GLOB module_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${module}/*.cpp)
      list(APPEND sources ${module_sources})
    endforeach()
    if(L_EXCLUDE)
      list(REMOVE_ITEM sources ${L_EXCLUDE})
    endif()
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PRIVATE ${stage})
    if(L_SYSTEM_INCLUDES)
      target_include_directories(${name} SYSTEM PRIVATE ${L_SYSTEM_INCLUDES})
    endif()
    target_compile_definitions(${name} PRIVATE ${L_DEFINITIONS})
    target_link_libraries(${name} PRIVATE ${L_LIBS})
    set_target_properties(${name} PROPERTIES SKARNOX_LAYER_STAGE ${stage})
    skarnox_warnings(${name})
    list(APPEND objects $<TARGET_OBJECTS:${name}>)
    list(APPEND layers ${name})

    if(SKARNOX_LAYER_LINK_CHECK)
      add_library(${name}_link SHARED $<TARGET_OBJECTS:${name}>)
      set_target_properties(${name}_link PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${SKARNOX_LAYER_STAGE}/lib)
      target_link_libraries(${name}_link PUBLIC ${below} PRIVATE ${L_LIBS})
      target_link_options(${name}_link PRIVATE -Wl,--no-undefined)
      set(below ${name}_link)
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set_property(GLOBAL PROPERTY SKARNOX_LAST_LAYER_LINK ${below})
  set_property(GLOBAL APPEND PROPERTY SKARNOX_LAYER_TARGETS ${layers})
  _skarnox_check_every_module_has_a_layer(${L_TOP} "${seen}")
  set(SKARNOX_${L_TOP}_OBJECTS ${objects} PARENT_SCOPE)
endfunction()

# The include folder a module's layer compiles with, for code that must see exactly what that
# module sees (the map reader's own objects, the probes of tests/layers).
function(skarnox_layer_stage_of module out)
  foreach(line ${SKARNOX_LAYER_LINES})
    string(REGEX REPLACE " +" ";" modules "${line}")
    if(module IN_LIST modules)
      _skarnox_layer_name("${line}" name)
      get_target_property(stage ${name} SKARNOX_LAYER_STAGE)
      set(${out} ${stage} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${module} has no layer in cmake/layers.txt")
endfunction()
