# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the build's SOURCE_DATE_EPOCH into the file STAMP, leaving it
# untouched when it holds that already (resources/CMakeLists.txt).
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(EXISTS "${STAMP}")
    file(READ "${STAMP}" kept)
    if(kept STREQUAL epoch)
        return()
    endif()
endif()
file(WRITE "${STAMP}" "${epoch}")
