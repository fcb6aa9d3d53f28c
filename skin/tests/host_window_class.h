// The window class of a test's recording host window.
#pragma once

#include "platform/ui/window.h"
#include "platform/win/module.h"

namespace skin_test {

// Registers `name` with `proc`; registering it again (an earlier case of the
// program did) fails harmlessly.
inline void RegisterHostClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace skin_test
