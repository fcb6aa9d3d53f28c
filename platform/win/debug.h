// Text for the debugger. There is no debugger channel here: the text goes to
// the process's standard error, as UTF-8, exactly as given (callers add their
// own line ends).
#pragma once

#include "platform/win/types.h"

// Narrow text is in the ANSI code page.
void OutputDebugStringA(LPCSTR lpOutputString);
void OutputDebugStringW(LPCWSTR lpOutputString);
inline void OutputDebugString(LPCWSTR lpOutputString) { OutputDebugStringW(lpOutputString); }
