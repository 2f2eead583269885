# Writes OUT, a header naming the commit the source folder SOURCE is built
# from (git describe, "-dirty" with changes not committed; "unknown" without
# git), rewritten only when the commit changes so that nothing else builds
# again.
set(commit unknown)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described MATCHES "^[0-9A-Za-z._+-]+$")
    set(commit ${described})
  endif()
endif()
set(text "// Made by cmake/commit.cmake at build time.\n#define QUORBLET_COMMIT \"${commit}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
