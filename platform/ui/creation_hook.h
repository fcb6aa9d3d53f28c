// A per-thread notice of each window the thread creates, given after the
// window exists and before its first message, so a class library can attach
// its object and take over the window procedure in time for WM_NCCREATE.
#pragma once

#include "platform/win/types.h"

namespace ui {

using CreationHook = void (*)(HWND hwnd);
// The calling thread's hook; null removes it.
void SetCreationHook(CreationHook hook);

}  // namespace ui
