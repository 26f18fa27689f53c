// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws icons as Windows draws them in Explorer and on the taskbar, picked by
// Windows from the file for each size, on a light and on a dark band:
//
//     iconsheet.exe <file> <size>... [<file> <size>...]
//
// A file is an .ico or a program. Prints where each icon lies, one line
// "<band> <x> <y> <size>" each, then shows them until it is closed.
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

enum { MAX_ICONS = 32, GAP = 8, BAND = 80 };

static const COLORREF bands[2] = {RGB(0xFF, 0xFF, 0xFF), RGB(0x20, 0x20, 0x20)};
static const char *band_names[2] = {"light", "dark"};

static HICON icons[MAX_ICONS];
static int sizes[MAX_ICONS];
static int lefts[MAX_ICONS];
static int count;

static void paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    for (int band = 0; band < 2; ++band) {
        RECT area = {0, band * BAND, client.right, (band + 1) * BAND};
        HBRUSH brush = CreateSolidBrush(bands[band]);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        for (int i = 0; i < count; ++i)
            DrawIconEx(dc, lefts[i], band * BAND + (BAND - sizes[i]) / 2, icons[i], sizes[i],
                       sizes[i], 0, NULL, DI_NORMAL);
    }
    EndPaint(window, &ps);
}

static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, w, l);
    }
}

// Each size is picked from the file as the shell picks it: the image nearest
// in size, then in colours.
static int load(const wchar_t *file, int size)
{
    if (count == MAX_ICONS || size <= 0 || size >= BAND) {
        fprintf(stderr, "iconsheet: at most %d icons, each under %d pixels\n", MAX_ICONS, BAND);
        return 0;
    }
    HICON icon = NULL;
    if (PrivateExtractIconsW(file, 0, size, size, &icon, NULL, 1, 0) != 1 || !icon) {
        fprintf(stderr, "iconsheet: no icon of %d pixels in %ls\n", size, file);
        return 0;
    }
    lefts[count] = count ? lefts[count - 1] + sizes[count - 1] + GAP : GAP;
    sizes[count] = size;
    icons[count++] = icon;
    return 1;
}

int wmain(int argc, wchar_t **argv)
{
    const wchar_t *file = NULL;
    for (int i = 1; i < argc; ++i) {
        wchar_t *end;
        const long size = wcstol(argv[i], &end, 10);
        if (*end)
            file = argv[i];
        else if (!file || !load(file, (int)size))
            return 2;
    }
    if (!count) {
        fprintf(stderr, "usage: iconsheet.exe <file> <size>... [<file> <size>...]\n");
        return 2;
    }
    for (int band = 0; band < 2; ++band)
        for (int i = 0; i < count; ++i)
            printf("%s %d %d %d\n", band_names[band], lefts[i], band * BAND + (BAND - sizes[i]) / 2,
                   sizes[i]);
    fflush(stdout);

    const WNDCLASSW type = {.lpfnWndProc = procedure,
                            .hInstance = GetModuleHandleW(NULL),
                            .hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW),
                            .lpszClassName = L"iconsheet"};
    RegisterClassW(&type);
    const int width = lefts[count - 1] + sizes[count - 1] + GAP;
    CreateWindowExW(0, type.lpszClassName, L"velmora icon sheet", WS_POPUP | WS_VISIBLE, 0, 0,
                    width, 2 * BAND, NULL, NULL, type.hInstance, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
