# SPDX-FileCopyrightText: 2026 Squadra Velmora
# SPDX-License-Identifier: GPL-3.0-or-later

# How window/mends/mends.cmake declares a mend, and what follows from it: the
# header the guard reads (write_mend_header), the tests of each fault
# (mend_fault_tests_of_kind, read by tests/desktop/ and tests/bus/) and the
# table of docs/desktops.md (mend_table). Included by the project and by
# UpdateMendTable.cmake, in script mode.
#
# declare_mend(<Name>
#     SOURCE <the mend's header in window/mends/>
#     FAULT <what goes wrong, in a sentence>
#     MEND <what the program does about it>
#     PLATFORMS <wayland|xcb|windows|offscreen|linux>...   (Qt's platform
#                                       plugins, or any of them on Linux)
#     DESKTOPS <XDG_CURRENT_DESKTOP name>... | ANY_DESKTOP <why it cannot tell>
#     SEEN <desktops and Qt versions the fault was seen on, and not seen on>
#     QT <from> <before> | QT any   (major.minor: the Qt it runs on, from
#                                    <from> up to, not including, <before>;
#                                    "any" for a fault of the window system's
#                                    alone)
#     BUG <the bug report, or why there is none>
#     SHOWN_BY <test>...)
# Each test that shows the fault, with the mend off:
#     desktop <desktop> <tst_desktop function> [ENDS_WITH <regular expression>]
#         tst_desktop on that desktop of tests/desktop/desktop-session.sh; with
#         ENDS_WITH the desktop ends the program, saying so
#     atspi   tests/bus/atspi_faults.py <Name>, over the accessibility bus
#     window <window test> <its function>   that function of a window test,
#         offscreen

set(mend_platforms wayland xcb windows offscreen linux)

function(declare_mend name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE;FAULT;MEND;ANY_DESKTOP;SEEN;BUG"
                          "PLATFORMS;DESKTOPS;QT;SHOWN_BY")
    set(where "declare_mend(${name})")
    if(NOT name MATCHES "^[A-Z][A-Za-z]+$")
        message(FATAL_ERROR "${where}: a mend's name is one word in CamelCase")
    endif()
    get_property(declared GLOBAL PROPERTY VELMORA_MENDS)
    if(name IN_LIST declared)
        message(FATAL_ERROR "${where}: declared twice")
    endif()
    foreach(field SOURCE FAULT MEND SEEN BUG PLATFORMS QT SHOWN_BY)
        if(NOT arg_${field})
            message(FATAL_ERROR "${where}: no ${field}")
        endif()
    endforeach()
    if(NOT EXISTS "${CMAKE_CURRENT_LIST_DIR}/${arg_SOURCE}")
        message(FATAL_ERROR "${where}: no ${arg_SOURCE} beside its declaration")
    endif()
    foreach(platform IN LISTS arg_PLATFORMS)
        if(NOT platform IN_LIST mend_platforms)
            message(FATAL_ERROR "${where}: no platform ${platform}; one of ${mend_platforms}")
        endif()
    endforeach()
    if((arg_DESKTOPS AND arg_ANY_DESKTOP) OR NOT (arg_DESKTOPS OR arg_ANY_DESKTOP))
        message(FATAL_ERROR "${where}: DESKTOPS, or ANY_DESKTOP with why the program cannot tell")
    endif()
    if(NOT arg_QT STREQUAL "any" AND NOT arg_QT MATCHES "^[0-9]+\\.[0-9]+;[0-9]+\\.[0-9]+$")
        message(FATAL_ERROR "${where}: QT <from> <before>, as major.minor, or QT any")
    endif()
    foreach(field SOURCE FAULT MEND ANY_DESKTOP SEEN BUG PLATFORMS DESKTOPS QT)
        set_property(GLOBAL PROPERTY VELMORA_MEND_${name}_${field} "${arg_${field}}")
    endforeach()
    _mend_read_tests(${name} ${arg_SHOWN_BY})
    set_property(GLOBAL APPEND PROPERTY VELMORA_MENDS ${name})
endfunction()

# Reads SHOWN_BY into one numbered set of properties a test.
function(_mend_read_tests name)
    set(count 0)
    set(words ${ARGN})
    while(words)
        list(POP_FRONT words kind)
        set(prefix VELMORA_MEND_${name}_TEST${count})
        if(kind STREQUAL "desktop")
            list(POP_FRONT words desktop function)
            if(NOT function)
                message(FATAL_ERROR "declare_mend(${name}): desktop <desktop> <function>")
            endif()
            set(ends "")
            if(words)
                list(GET words 0 next)
                if(next STREQUAL "ENDS_WITH")
                    list(POP_FRONT words next ends)
                    if(NOT ends)
                        message(FATAL_ERROR "declare_mend(${name}): ENDS_WITH <regular expression>")
                    endif()
                endif()
            endif()
            set_property(GLOBAL PROPERTY ${prefix}_NAME tst_desktop_${desktop}_unmended_${name})
            set_property(GLOBAL PROPERTY ${prefix}_DESKTOP ${desktop})
            set_property(GLOBAL PROPERTY ${prefix}_FUNCTION ${function})
            set_property(GLOBAL PROPERTY ${prefix}_ENDS_WITH "${ends}")
        elseif(kind STREQUAL "atspi")
            set_property(GLOBAL PROPERTY ${prefix}_NAME tst_atspi_unmended_${name})
        elseif(kind STREQUAL "window")
            list(POP_FRONT words executable function)
            if(NOT function)
                message(FATAL_ERROR "declare_mend(${name}): window <window test> <function>")
            endif()
            set_property(GLOBAL PROPERTY ${prefix}_NAME ${executable}_unmended_${name})
            set_property(GLOBAL PROPERTY ${prefix}_EXECUTABLE ${executable})
            set_property(GLOBAL PROPERTY ${prefix}_FUNCTION ${function})
        else()
            message(FATAL_ERROR "declare_mend(${name}): SHOWN_BY desktop, atspi or window, not ${kind}")
        endif()
        set_property(GLOBAL PROPERTY ${prefix}_KIND ${kind})
        math(EXPR count "${count} + 1")
    endwhile()
    set_property(GLOBAL PROPERTY VELMORA_MEND_${name}_TESTS ${count})
endfunction()

# mend_get(<out> <Name> <field>): a field of the declaration, as given.
function(mend_get out name field)
    get_property(value GLOBAL PROPERTY VELMORA_MEND_${name}_${field})
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# mend_fault_tests(<out> <Name>): the numbers of its tests, for
# mend_get(... TEST<n>_KIND|_NAME|_DESKTOP|_EXECUTABLE|_FUNCTION|_ENDS_WITH).
function(mend_fault_tests out name)
    mend_get(count ${name} TESTS)
    set(numbers "")
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(number RANGE ${last})
            list(APPEND numbers ${number})
        endforeach()
    endif()
    set(${out} ${numbers} PARENT_SCOPE)
endfunction()

# mend_fault_tests_of_kind(<out> <desktop|atspi|window> <Qt version>): the
# tests of that kind of every mend that works with that Qt, each as
# <Name>/<number>.
function(mend_fault_tests_of_kind out kind version)
    get_property(mends GLOBAL PROPERTY VELMORA_MENDS)
    set(found "")
    foreach(name IN LISTS mends)
        mend_works_with_qt(works ${name} ${version})
        if(NOT works)
            continue()
        endif()
        mend_fault_tests(numbers ${name})
        foreach(number IN LISTS numbers)
            mend_get(test_kind ${name} TEST${number}_KIND)
            if(test_kind STREQUAL kind)
                list(APPEND found ${name}/${number})
            endif()
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# mend_fault_test_get(<out> <Name>/<number> <field>): a field of one test as
# mend_fault_tests_of_kind gives it: MEND for the mend's name, else one of the
# test's own (NAME, DESKTOP, EXECUTABLE, FUNCTION, ENDS_WITH).
function(mend_fault_test_get out fault_test field)
    string(REPLACE "/" ";" fault_test ${fault_test})
    list(GET fault_test 0 name)
    list(GET fault_test 1 number)
    if(field STREQUAL "MEND")
        set(${out} ${name} PARENT_SCOPE)
    else()
        mend_get(value ${name} TEST${number}_${field})
        set(${out} "${value}" PARENT_SCOPE)
    endif()
endfunction()

# mend_works_with_qt(<out> <Name> <Qt version>): whether the mend works on
# that Qt, as the guard decides.
function(mend_works_with_qt out name version)
    mend_get(range ${name} QT)
    set(works TRUE)
    if(NOT range STREQUAL "any")
        list(GET range 0 from)
        list(GET range 1 before)
        if(version VERSION_LESS from OR NOT version VERSION_LESS before)
            set(works FALSE)
        endif()
    endif()
    set(${out} ${works} PARENT_SCOPE)
endfunction()

# Where the mend works, in words, for the table.
function(_mend_where out name)
    mend_get(platforms ${name} PLATFORMS)
    mend_get(desktops ${name} DESKTOPS)
    mend_get(any_desktop ${name} ANY_DESKTOP)
    mend_get(range ${name} QT)
    list(JOIN platforms ", " where)
    if(desktops)
        list(JOIN desktops ", " desktops)
        string(APPEND where "; desktops ${desktops}")
    else()
        string(APPEND where "; any desktop (${any_desktop})")
    endif()
    if(range STREQUAL "any")
        string(APPEND where "; any Qt")
    else()
        list(GET range 0 from)
        list(GET range 1 before)
        string(APPEND where "; Qt ${from} to before ${before}")
    endif()
    set(${out} "${where}" PARENT_SCOPE)
endfunction()

# mend_table(<out>): the Markdown table of every mend, as docs/desktops.md holds it.
function(mend_table out)
    set(table "| Mend | Fault | What the program does | Works on | Seen on | Bug report | Shown by |\n")
    string(APPEND table "|---|---|---|---|---|---|---|\n")
    get_property(mends GLOBAL PROPERTY VELMORA_MENDS)
    foreach(name IN LISTS mends)
        mend_get(source ${name} SOURCE)
        mend_get(fault ${name} FAULT)
        mend_get(mend ${name} MEND)
        mend_get(seen ${name} SEEN)
        mend_get(bug ${name} BUG)
        _mend_where(where ${name})
        mend_fault_tests(numbers ${name})
        set(tests "")
        foreach(number IN LISTS numbers)
            mend_get(test ${name} TEST${number}_NAME)
            list(APPEND tests "`${test}`")
        endforeach()
        list(JOIN tests ", " tests)
        string(APPEND table "| `${name}` (`${source}`) | ${fault} | ${mend} | ${where} | ${seen} | "
                            "${bug} | ${tests} |\n")
    endforeach()
    set(${out} "${table}" PARENT_SCOPE)
endfunction()

# write_mend_header(<file>): the enum and the table mendguard.cpp reads.
function(write_mend_header file)
    get_property(mends GLOBAL PROPERTY VELMORA_MENDS)
    set(enumerators "")
    set(rows "")
    set(names "")
    foreach(name IN LISTS mends)
        mend_get(platforms ${name} PLATFORMS)
        mend_get(desktops ${name} DESKTOPS)
        mend_get(range ${name} QT)
        set(flags "")
        foreach(platform IN LISTS platforms)
            string(SUBSTRING ${platform} 0 1 first)
            string(TOUPPER ${first} first)
            string(SUBSTRING ${platform} 1 -1 rest)
            list(APPEND flags "MendPlatform::${first}${rest}")
        endforeach()
        list(JOIN flags " | " platforms)
        list(JOIN desktops ":" desktops)
        if(range STREQUAL "any")
            set(range "0, 0")
        else()
            list(TRANSFORM range REPLACE "^([0-9]+)\\.([0-9]+)$" "\\1 * 100 + \\2")
            list(JOIN range ", " range)
        endif()
        string(APPEND enumerators "    ${name},\n")
        string(APPEND rows "    {${platforms}, \"${desktops}\", ${range}},\n")
        string(APPEND names "    \"${name}\",\n")
    endforeach()
    set(content "// Written by cmake/Mends.cmake from window/mends/mends.cmake: change that file.
#pragma once

enum class Mend {
${enumerators}};

// The platforms a mend works on: Qt's platform plugins, or any on Linux.
namespace MendPlatform {
enum : unsigned {
    Wayland = 1,
    Xcb = 2,
    Windows = 4,
    Offscreen = 8,
    Linux = 16,
};
}

struct MendDeclaration
{
    unsigned platforms;
    // XDG_CURRENT_DESKTOP names, separated by colons; empty for any desktop.
    const char *desktops;
    // The Qt versions it works with, from and before, as major * 100 + minor;
    // 0 for any Qt.
    int qtFrom;
    int qtBefore;
};

inline constexpr MendDeclaration mendDeclarations[] = {
${rows}};
#ifdef VELMORA_MEND_SWITCH
inline constexpr const char *mendNames[] = {
${names}};
#endif
")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${content}" @ONLY)
endfunction()
