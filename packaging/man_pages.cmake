# Man pages: each program's --help and --version made into a page by
# help2man at build time (the programs answer both without a display), with
# a description of the window's mouse and keys for quorblet and a SEE ALSO
# naming the others. Compressed, as Debian keeps them.
find_program(QUORBLET_HELP2MAN help2man)
find_program(QUORBLET_GZIP gzip)
set(quorblet_programs quorblet quorblet-batch quorblet-gallery quorblet-dialogs)

# A cross build runs its programs through the emulator.
set(quorblet_run_prefix "")
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " quorblet_run_prefix)
  string(APPEND quorblet_run_prefix " ")
endif()

set(QUORBLET_MAN_PAGES OFF)
if(NOT QUORBLET_HELP2MAN OR NOT QUORBLET_GZIP)
  message(WARNING "help2man or gzip not found: no man pages (Debian: apt-get install help2man)")
elseif(quorblet_run_built)
  set(QUORBLET_MAN_PAGES ON)
endif()
set_property(GLOBAL PROPERTY QUORBLET_MAN_PAGES ${QUORBLET_MAN_PAGES})

# The NAME line of each page.
set(quorblet_name_quorblet "watch evolution by natural selection in a window")
set(quorblet_name_quorblet-batch "run QUORBLET's world without a window: single runs and seed sweeps")
set(quorblet_name_quorblet-gallery "show every painter of QUORBLET's interface toolkit")
set(quorblet_name_quorblet-dialogs "try QUORBLET's dialog engine with keyboard and mouse")

set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
set(man_files)
if(QUORBLET_MAN_PAGES)
  foreach(program IN LISTS quorblet_programs)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(others)
    foreach(other IN LISTS quorblet_programs)
      if(TARGET ${other} AND NOT other STREQUAL program)
        list(APPEND others ".BR ${other} (1)")
      endif()
    endforeach()
    list(JOIN others ",\n" others)
    set(see_also ${man_dir}/${program}-see-also.h2m)
    file(CONFIGURE OUTPUT ${see_also} CONTENT "[SEE ALSO]\n${others}\n" @ONLY)  # rewritten only when changed

    set(includes --include ${see_also})
    set(include_depends ${see_also})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.h2m)
      list(APPEND includes --include ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.h2m)
      list(APPEND include_depends ${CMAKE_CURRENT_SOURCE_DIR}/man/${program}.h2m)
    endif()

    set(page ${man_dir}/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND ${QUORBLET_HELP2MAN} --no-info --no-discard-stderr --section 1
                               --name ${quorblet_name_${program}} ${includes}
                               --output ${page} "${quorblet_run_prefix}$<TARGET_FILE:${program}>"
                       COMMAND ${QUORBLET_GZIP} -9nf ${page}
                       DEPENDS ${program} ${include_depends}
                       COMMENT "Making the man page of ${program}"
                       VERBATIM)
    list(APPEND man_files ${page}.gz)
  endforeach()
  add_custom_target(quorblet_man_pages ALL DEPENDS ${man_files})
  install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
