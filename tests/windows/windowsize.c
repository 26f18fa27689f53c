// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, as Windows knows them, the client area and the whole window, frame
// included, in pixels of the screen, and the window's dots per inch:
//
//     windowsize.exe <title>     ->     client <w>x<h> window <w>x<h> dpi <n>
//
// Ends with status 1, printing nothing, when no top-level window has exactly
// that title.
#define _WIN32_WINNT 0x0A00
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: windowsize.exe <title>\n");
        return 2;
    }
    // Aware of each screen's scale, so nothing is measured in scaled-down units.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    HWND window = FindWindowW(NULL, argv[1]);
    RECT client, whole;
    if (!window || !GetClientRect(window, &client) || !GetWindowRect(window, &whole))
        return 1;
    printf("client %ldx%ld window %ldx%ld dpi %u\n", client.right - client.left,
           client.bottom - client.top, whole.right - whole.left, whole.bottom - whole.top,
           GetDpiForWindow(window));
    return 0;
}
