/*
 * Passes both public calls unchanged to the internal ones, so callers need only the small public
 * header.
 */
#include "platform/ui/window_thread.h"

#include "platform/ui/window_internal.h"

namespace ui {

LRESULT RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& fn) {
  return internal::RunOnWindowThread(hwnd, fn);
}

LRESULT RunOnThread(DWORD tid, const std::function<LRESULT()>& fn) { return internal::RunOnThread(tid, fn); }

}  // namespace ui
