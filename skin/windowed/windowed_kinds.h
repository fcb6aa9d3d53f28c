// The engine's own control windows: each kind's constructor entered in the
// control tables under its window class, once when the engine starts, and
// the class registration the kinds share.
#pragma once

#include "platform/ui/window.h"

void QvsRegisterCtrlKinds();

// Registers a control kind's window class as the engine's classes are
// (once); on failure logs `failedFormat` (one %d: the system error) under
// `method` and answers 0.
ATOM QvsRegisterKindClass(const wchar_t* className, const wchar_t* method, const wchar_t* failedFormat);
