# Cross build for 64-bit Windows with Debian's MinGW-w64 GCC (posix threads), run under Wine.
#   cmake --preset windows-core
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUANTIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUANTIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUANTIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUANTIX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUANTIX_MINGW_TRIPLE})
# The Qt for Windows from scripts/windows-qt.sh, for the window program (the environment's
# QUANTIX_WINDOWS_QT on the first configure); Debian's own Qt tools (moc, rcc, uic of the same
# version) do the host's part.
if(NOT QUANTIX_WINDOWS_QT AND DEFINED ENV{QUANTIX_WINDOWS_QT})
    set(QUANTIX_WINDOWS_QT "$ENV{QUANTIX_WINDOWS_QT}" CACHE PATH "Qt for Windows (scripts/windows-qt.sh)" FORCE)
endif()
if(QUANTIX_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUANTIX_WINDOWS_QT})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime goes into every executable, so the programs run without MinGW's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(QUANTIX_WINE NAMES wine wine64)
if(QUANTIX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUANTIX_WINE})
endif()
