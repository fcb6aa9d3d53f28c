// Visual styles: the window layer draws every control in its one classic
// look, so switching a window's theme off (or on) changes nothing.
#pragma once

#include "platform/win/types.h"

// Always S_OK.
HRESULT SetWindowTheme(HWND hwnd, LPCWSTR subAppName, LPCWSTR subIdList);
