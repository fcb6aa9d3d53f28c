// Objects handed over in a posted message. A message carries numbers only, so
// the object rides in wParam as a pointer: from a successful post the message
// owns it, until the receiver takes it back, or whoever empties the queue
// unread takes it back to free it. A failed post leaves it with the sender.
#pragma once

#include <memory>

#include "platform/ui/windows_ui.h"

// The window's message holds the object once posted (object is then empty).
template <class T>
BOOL PelkPostOwned(HWND hwnd, UINT message, std::unique_ptr<T>& object, LPARAM lParam = 0) {
  if (!::PostMessageW(hwnd, message, reinterpret_cast<WPARAM>(object.get()), lParam)) return FALSE;
  static_cast<void>(object.release());
  return TRUE;
}

// The same for a message to a thread's queue.
template <class T>
BOOL PelkPostThreadOwned(DWORD threadId, UINT message, std::unique_ptr<T>& object, LPARAM lParam = 0) {
  if (!::PostThreadMessageW(threadId, message, reinterpret_cast<WPARAM>(object.get()), lParam)) return FALSE;
  static_cast<void>(object.release());
  return TRUE;
}

// The object a posted message holds, taken back from its wParam.
template <class T>
std::unique_ptr<T> PelkTakePosted(WPARAM wParam) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(wParam));
}
