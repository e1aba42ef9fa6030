# mingw-w64.cmake -- cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LIFE50_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LIFE50_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LIFE50_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LIFE50_MINGW}-windres)

# Headers and libraries of the target only; programs (the build's own tools) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${LIFE50_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib linked in too: its DLL would have to travel beside the program.
set(ZLIB_LIBRARY /usr/${LIFE50_MINGW}/lib/libz.a)
