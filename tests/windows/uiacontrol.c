// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' own controls, to ask through UI Automation what velmora's window
// is asked (check-uia.sh): a window titled "Controllo UIA" with a labelled
// EDIT holding "60" and a labelled editable combo box showing "Maschio",
// whose edit area takes the focus as the window opens, as velmora's selector
// does. What Wine answers for these is what its UI Automation can answer.
#include <windows.h>

enum { WEIGHT = 1, SEX = 2 };

static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

static HWND child(HWND parent, const wchar_t *kind, const wchar_t *text, DWORD style, int y, int id)
{
    const int x = id ? 200 : 10, width = id ? 160 : 180, height = id == SEX ? 120 : 24;
    return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                           parent, (HMENU)(INT_PTR)id, GetModuleHandleW(NULL), NULL);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show)
{
    (void)previous;
    (void)arguments;
    const WNDCLASSW type = {.lpfnWndProc = windowProcedure,
                            .hInstance = instance,
                            .hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW),
                            .hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1),
                            .lpszClassName = L"velmoraUiaControl"};
    RegisterClassW(&type);
    HWND window =
        CreateWindowExW(0, type.lpszClassName, L"Controllo UIA", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 400, 140, NULL, NULL, instance, NULL);
    // Each label comes right before its control, where Windows looks for the
    // control's name.
    child(window, L"STATIC", L"Peso in chilogrammi", 0, 10, 0);
    child(window, L"EDIT", L"60", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, WEIGHT);
    child(window, L"STATIC", L"Sesso", 0, 50, 0);
    HWND sex = child(window, L"COMBOBOX", NULL, WS_TABSTOP | CBS_DROPDOWN, 50, SEX);
    SendMessageW(sex, CB_ADDSTRING, 0, (LPARAM)L"Maschio");
    SendMessageW(sex, CB_ADDSTRING, 0, (LPARAM)L"Femmina");
    SendMessageW(sex, CB_SETCURSEL, 0, 0);
    ShowWindow(window, show);
    SetFocus(sex);

    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
