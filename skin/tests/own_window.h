// Finding a top-level window of this test program by its class:
// FindWindowW also finds the windows of other test programs that run at the
// same time, so the first one of this process is taken.
#pragma once

#include "platform/ui/window.h"
#include "platform/win/thread.h"

namespace skin_test {

inline HWND FindOwnWindow(const wchar_t* windowClass) {
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, windowClass, nullptr); hwnd != nullptr;
       hwnd = FindWindowExW(nullptr, hwnd, windowClass, nullptr)) {
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == GetCurrentProcessId()) return hwnd;
  }
  return nullptr;
}

}  // namespace skin_test
