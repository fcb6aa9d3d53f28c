// Running a call on the thread that owns a window, as the layer does with
// calls that change windows: at once on that thread, else as a sent message
// the caller waits for (it keeps handling messages sent to it meanwhile).
#pragma once

#include <functional>

#include "platform/ui/window.h"

namespace ui {

// fn's result; 0 when the window or its thread goes first. A call from the
// window's own thread (or for a window without a thread) runs directly.
LRESULT RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& fn);
// The same for a thread that uses the layer: 0 without running when that
// thread is unknown or ends first.
LRESULT RunOnThread(DWORD tid, const std::function<LRESULT()>& fn);

}  // namespace ui
