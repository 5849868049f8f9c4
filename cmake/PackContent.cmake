# cmake -DFOLDER=<content folder> -DARCHIVE=<file.zip> -P PackContent.cmake
# Every file of the folder under its name in the pack, in a fixed order and with a fixed time so
# the same folder always gives the same archive.
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT entries)
file(REMOVE ${ARCHIVE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE}.part --format=zip "--mtime=2000-01-01 00:00:00 UTC" -- ${entries}
  WORKING_DIRECTORY ${FOLDER}
  RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${ARCHIVE}.part)
  message(FATAL_ERROR "cannot pack ${FOLDER} into ${ARCHIVE}")
endif()
file(RENAME ${ARCHIVE}.part ${ARCHIVE})
