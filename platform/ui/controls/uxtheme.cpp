/*
 * Accepts any theme request and reports success without doing anything.
 */
#include "platform/ui/controls/uxtheme.h"

HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return S_OK; }
