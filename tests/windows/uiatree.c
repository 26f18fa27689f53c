// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader on Windows reaches of a window through UI Automation:
// the window's element, the tree of the window's elements, each child window
// asked for its own element, then the element that has the keyboard focus,
// each element with its control type, name, value and help text, printed as
// they come; last, which window has Windows' own focus, to compare:
//
//     uiatree.exe <title>
//
// The focus comes last, as a Wine that lacks it stops the client there.
//
// Uses the node functions of uiautomationcore.dll, the layer under the COM
// client interfaces, which MinGW's headers do not declare; they are declared
// here from Microsoft's documentation. Each step that fails is printed with
// its HRESULT, and the program goes on where it can: the point is to see how
// far a client gets.
#define COBJMACROS
#include <windows.h>

#include <oleauto.h>
#include <stdio.h>

typedef void *HUIANODE;
typedef int PROPERTYID;
typedef int PATTERNID;

enum { NAVIGATE_NEXT_SIBLING = 1, NAVIGATE_FIRST_CHILD = 3 };
enum { CONDITION_TRUE = 0, TREE_SCOPE_ELEMENT = 1, ELEMENT_MODE_FULL = 1 };
enum {
    CONTROL_TYPE = 30003,
    NAME = 30005,
    HELP_TEXT = 30013,
    VALUE = 30045,
};

struct UiaCondition
{
    int type;
};

struct UiaCacheRequest
{
    struct UiaCondition *view;
    int scope;
    PROPERTYID *properties;
    int propertyCount;
    PATTERNID *patterns;
    int patternCount;
    int mode;
};

typedef HRESULT(WINAPI *NodeFromHandle)(HWND, HUIANODE *);
typedef HRESULT(WINAPI *NodeFromFocus)(struct UiaCacheRequest *, SAFEARRAY **, BSTR *);
typedef HRESULT(WINAPI *GetPropertyValue)(HUIANODE, PROPERTYID, VARIANT *);
typedef HRESULT(WINAPI *Navigate)(HUIANODE, int, struct UiaCondition *, struct UiaCacheRequest *,
                                  SAFEARRAY **, BSTR *);
typedef HRESULT(WINAPI *NodeFromVariant)(VARIANT *, HUIANODE *);
typedef BOOL(WINAPI *NodeRelease)(HUIANODE);

static struct
{
    NodeFromHandle nodeFromHandle;
    NodeFromFocus nodeFromFocus;
    GetPropertyValue getPropertyValue;
    Navigate navigate;
    NodeFromVariant nodeFromVariant;
    NodeRelease nodeRelease;
} uia;

static struct UiaCondition everything = {CONDITION_TRUE};
static struct UiaCacheRequest justTheNode = {
    .view = &everything, .scope = TREE_SCOPE_ELEMENT, .mode = ELEMENT_MODE_FULL};

static int load(void)
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core)
        return 0;
    uia.nodeFromHandle = (NodeFromHandle)(void *)GetProcAddress(core, "UiaNodeFromHandle");
    uia.nodeFromFocus = (NodeFromFocus)(void *)GetProcAddress(core, "UiaNodeFromFocus");
    uia.getPropertyValue = (GetPropertyValue)(void *)GetProcAddress(core, "UiaGetPropertyValue");
    uia.navigate = (Navigate)(void *)GetProcAddress(core, "UiaNavigate");
    uia.nodeFromVariant = (NodeFromVariant)(void *)GetProcAddress(core, "UiaHUiaNodeFromVariant");
    uia.nodeRelease = (NodeRelease)(void *)GetProcAddress(core, "UiaNodeRelease");
    return uia.nodeFromHandle && uia.nodeFromFocus && uia.getPropertyValue && uia.navigate &&
           uia.nodeFromVariant && uia.nodeRelease;
}

static void printProperty(HUIANODE node, PROPERTYID id, const char *label)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT result = uia.getPropertyValue(node, id, &value);
    if (FAILED(result))
        printf(" %s:(failed 0x%08lx)", label, (unsigned long)result);
    else if (V_VT(&value) == VT_BSTR)
        printf(" %s:\"%ls\"", label, V_BSTR(&value));
    else if (V_VT(&value) == VT_I4)
        printf(" %s:%ld", label, (long)V_I4(&value));
    else if (V_VT(&value) == VT_UNKNOWN)
        printf(" %s:(not supported)", label);
    else if (V_VT(&value) != VT_EMPTY)
        printf(" %s:(type %d)", label, V_VT(&value));
    VariantClear(&value);
}

// The node that a navigation or a focus query returns, first of its array.
static HUIANODE nodeOf(HRESULT result, SAFEARRAY *array, BSTR structure, const char *what)
{
    HUIANODE node = NULL;
    if (FAILED(result))
        printf("%s: failed 0x%08lx\n", what, (unsigned long)result);
    if (SUCCEEDED(result) && array) {
        LONG at[2] = {0, 0};
        VARIANT value;
        VariantInit(&value);
        if (SUCCEEDED(SafeArrayGetElement(array, at, &value)))
            uia.nodeFromVariant(&value, &node);
        VariantClear(&value);
    }
    if (array)
        SafeArrayDestroy(array);
    SysFreeString(structure);
    return node;
}

static HUIANODE step(HUIANODE node, int direction)
{
    SAFEARRAY *array = NULL;
    BSTR structure = NULL;
    const HRESULT result =
        uia.navigate(node, direction, &everything, &justTheNode, &array, &structure);
    return nodeOf(result, array, structure,
                  direction == NAVIGATE_FIRST_CHILD ? "first child" : "next sibling");
}

static void printNode(HUIANODE node, int depth)
{
    printf("%*s-", 2 * depth, "");
    printProperty(node, CONTROL_TYPE, "type");
    printProperty(node, NAME, "name");
    printProperty(node, VALUE, "value");
    printProperty(node, HELP_TEXT, "help");
    printf("\n");
    fflush(stdout);
}

// The window that has Windows' own keyboard focus in the thread of the given
// window, by its class, for comparison with UI Automation's focus.
static void printWindowsFocus(HWND window)
{
    GUITHREADINFO info = {.cbSize = sizeof info};
    wchar_t kind[64] = L"none";
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, NULL), &info) && info.hwndFocus)
        GetClassNameW(info.hwndFocus, kind, 64);
    printf("windows focus: %ls, foreground %s\n", kind,
           GetForegroundWindow() == window ? "this window" : "another");
}

// Each child window, asked for its own node: Windows' own controls are
// windows of their own.
static BOOL CALLBACK printChildWindow(HWND window, LPARAM unused)
{
    (void)unused;
    HUIANODE node = NULL;
    wchar_t kind[64] = L"";
    GetClassNameW(window, kind, 64);
    printf("window %ls:", kind);
    if (SUCCEEDED(uia.nodeFromHandle(window, &node)) && node) {
        printNode(node, 0);
        uia.nodeRelease(node);
    } else
        printf(" no node\n");
    return TRUE;
}

static void walk(HUIANODE node, int depth)
{
    printNode(node, depth);
    for (HUIANODE child = step(node, NAVIGATE_FIRST_CHILD); child;) {
        walk(child, depth + 1);
        HUIANODE next = step(child, NAVIGATE_NEXT_SIBLING);
        uia.nodeRelease(child);
        child = next;
    }
}

static void printFocus(HWND window)
{
    SAFEARRAY *array = NULL;
    BSTR structure = NULL;
    HUIANODE focus =
        nodeOf(uia.nodeFromFocus(&justTheNode, &array, &structure), array, structure, "focus");
    printf("focus:");
    if (focus) {
        printNode(focus, 0);
        uia.nodeRelease(focus);
    } else
        printf(" none\n");
    printWindowsFocus(window);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: uiatree.exe <title>\n");
        return 2;
    }
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    if (!load()) {
        printf("uiautomationcore.dll lacks the node functions\n");
        return 1;
    }
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window) {
        fprintf(stderr, "uiatree: no window \"%ls\"\n", argv[1]);
        return 2;
    }
    HUIANODE root = NULL;
    const HRESULT result = uia.nodeFromHandle(window, &root);
    if (FAILED(result) || !root) {
        printf("node of the window: failed 0x%08lx\n", (unsigned long)result);
        return 1;
    }
    printNode(root, 0);
    printf("tree:\n");
    walk(root, 0);
    printf("windows:\n");
    EnumChildWindows(window, printChildWindow, 0);
    fflush(stdout);
    printFocus(window);
    printf("end\n");
    return 0;
}
