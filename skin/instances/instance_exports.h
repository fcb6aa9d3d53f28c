// Exported entries of the element side that the engine keeps for callers
// but does not implement: each answers 19 (not supported) and does nothing.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

extern "C" {
typedef void (*QVSLOGCALLBACK)(int level, const wchar_t* text);
int qvsSetLogCallback(int level, QVSLOGCALLBACK callback);
int qvsDrawPart(HWND hwnd, void* skin, const wchar_t* part, HDC dc, const RECT* rect);
}
