# What every build of QUORBLET compiles with, native or for the page: C++20,
# a release build unless asked otherwise, and positions as doubles that come
# out bit for bit as the rules say (no contraction into fused multiply-adds,
# no fast-math, no -march=native).
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()
add_compile_options(-Wall -Wextra -ffp-contract=off)
