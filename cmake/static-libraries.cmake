# Included after project() by the cross build: libraries are looked for as
# static archives only, for programs linked statically.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
