// Calls from another thread into windows of the test's thread: the work runs
// on a second thread while this one handles the messages sent to it, until
// the worker posts that it is done.
#pragma once

#include <functional>
#include <thread>

#include "platform/win/message.h"
#include "platform/win/thread.h"

namespace skin_testing {

inline void OnSecondThread(const std::function<void()>& work) {
  const DWORD self = GetCurrentThreadId();
  std::thread worker([&] {
    work();
    PostThreadMessageW(self, WM_APP, 0, 0);
  });
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == WM_APP) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  worker.join();
}

}  // namespace skin_testing
