# Cross build for 64-bit ARM Linux with Debian's cross compiler, against the
# arm64 multiarch libraries; test programs run under qemu user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Notes on the ABI of passing std::pair, which changed in GCC 10, are of no
# concern to programs built whole by one compiler.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)

# Headers, libraries and packages from the cross toolchain's folder and the
# arm64 multiarch folders; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Programs are linked statically: under user emulation the dynamically
# loaded C library of the cross toolchain hangs at the first fork or thread.
# The platform's settings would put shared libraries first again: the
# search for static ones is set once the project has started.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_PROJECT_INCLUDE ${CMAKE_CURRENT_LIST_DIR}/static-libraries.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
