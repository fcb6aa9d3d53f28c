// The till's own plain window classes (the UI manager's event window, the
// tray host, the notice pop-up): the default window procedure, redrawn when
// resized, double clicks reported, the window colour behind.
#pragma once

#include "platform/win/types.h"

// Registers the class on the program's module once; a class registered
// before counts as done. bArrowCursor: the arrow cursor, else none.
BOOL PelkRegisterWindowClass(LPCWSTR lpszClassName, BOOL bArrowCursor);
