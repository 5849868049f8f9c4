# The one place where our warnings are set. Every target of our own code calls skarnox_warnings();
# third-party headers come in as system headers and are not ours to warn about.
option(SKARNOX_WERROR "Treat warnings in our own code as errors (CI turns it on, with gcc and clang)" OFF)

function(skarnox_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # gcc's -Wall has no such check; clang's catches a derived init() hiding the base one.
    target_compile_options(${target} PRIVATE -Woverloaded-virtual)
  endif()
  if(SKARNOX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
