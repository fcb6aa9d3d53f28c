// Telling the windows that take typed text apart from the rest: keys and a
// scanner's characters aimed elsewhere go to the window's own input edit.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// An edit of any kind: "Edit", "Richedit" or the skin's "QVS_EDIT" (class name without case).
BOOL PelkIsEditWindow(HWND hwnd);
// The window's whole text; empty for no window.
CString PelkWindowText(HWND hwnd);
