# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads, which
# Qt's std::thread use needs). Qt for Windows, when built, lies in the folder
# named by the environment variable VELMORA_WINDOWS_QT (scripts/windows/build.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
if(DEFINED ENV{VELMORA_WINDOWS_QT})
    list(APPEND CMAKE_FIND_ROOT_PATH $ENV{VELMORA_WINDOWS_QT})
    list(APPEND CMAKE_PREFIX_PATH $ENV{VELMORA_WINDOWS_QT})
endif()
# Tools run here, on Linux; libraries, headers and packages come from Windows'
# folders only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
