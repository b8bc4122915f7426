# Cross build for 32-bit Windows with MinGW-w64 (posix thread model).
#
# Every executable and the plugin library link the C++ runtime, libgcc, the
# thread library and MinGW-w64's own runtime code (its math functions among
# it) in statically; the C runtime they import is msvcrt.dll, which comes with
# Windows, so nothing but Windows' own system libraries is needed beside them.
# Tests run under wine through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LUMENFOLD_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMENFOLD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMENFOLD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMENFOLD_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMENFOLD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
