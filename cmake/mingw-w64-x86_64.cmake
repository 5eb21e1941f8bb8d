# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix threads variant, which
# std::thread and std::mutex need), and runs what it builds under Wine when Wine is there.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_tolvan_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_tolvan_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_tolvan_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_tolvan_mingw}-windres)

# Libraries and packages come from the MinGW tree (and the prefixes given on the command
# line), tools from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_tolvan_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config too: the .pc files of the MinGW tree and of the prefixes in CMAKE_PREFIX_PATH,
# never this machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${_tolvan_mingw}/lib/pkgconfig)

# The C++ runtime, libgcc and winpthread linked in, so a program runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and test discovery run the programs through Wine, which shows this machine's root
# folder as drive Z:.
find_program(TOLVAN_WINE NAMES wine wine64)
if(TOLVAN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVAN_WINE})
    set(TOLVAN_TEST_PATH_PREFIX "Z:" CACHE STRING
        "Put before the absolute paths that the test programs are given")
endif()
