# The Debian package: `cpack -G DEB` in the build folder makes
# quorblet_VERSION_ARCH.deb of everything installed, under /usr, with its
# runtime dependencies found by dpkg-shlibdeps (from dpkg-dev).
set(QUORBLET_MAINTAINER "QUORBLET maintainers <maintainers@users.noreply.c-seed-35ab4fba.example>"
    CACHE STRING "The maintainer line of the Debian package")

set(CPACK_PACKAGE_NAME quorblet)
set(CPACK_PACKAGE_VENDOR "QUORBLET maintainers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORBLET_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulation of evolution by natural selection")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORBLET_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is of the target's architecture, not the build
# machine's, in Debian's names.
if(CMAKE_CROSSCOMPILING)
  set(quorblet_deb_arch ${CMAKE_SYSTEM_PROCESSOR})
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(quorblet_deb_arch arm64)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(quorblet_deb_arch amd64)
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${quorblet_deb_arch})
  set_property(GLOBAL PROPERTY QUORBLET_DEB_ARCH ${quorblet_deb_arch})
endif()
# The Python module is for the python3 it was built with, and its tables
# need numpy and pandas; the programs need none of them.
if(TARGET quorblet_python)
  get_property(quorblet_python_version GLOBAL PROPERTY QUORBLET_PYTHON_VERSION)
  string(REGEX REPLACE "^3\\.([0-9]+)$" "\\1" quorblet_python_minor ${quorblet_python_version})
  math(EXPR quorblet_python_next "${quorblet_python_minor} + 1")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "python3 (>= ${quorblet_python_version}), python3 (<< 3.${quorblet_python_next}), python3-numpy, python3-pandas")
endif()
# The long description, under the summary line above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Two hundred small creatures wander a walled arena; females conceive with
nearby males with a chance that falls steeply with the difference of their
strengths, each parent passes on a gamete formed gene by gene, and every tick
a death draw, less likely the stronger the creature, selects for strength
over the generations. The window shows the creatures, a chart of the
population and mean strength, and a histogram by strength.
.
quorblet runs the simulation in a window; quorblet-batch runs it without one,
flat out, single runs or sweeps over many seeds as CSV; quorblet-gallery and
quorblet-dialogs show the program's own interface toolkit.")
if(TARGET quorblet_python)
  string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION " The Python module
quorblet gives the same worlds, runs and sweeps as numpy arrays and pandas
tables.")
endif()

include(CPack)
