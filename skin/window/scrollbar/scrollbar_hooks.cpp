// The engine's scroll-bar function table: every entry goes to the skinned
// bars' function on the window's thread, which passes windows without
// skinned bars on to the layer's original.
#include "skin/window/scrollbar/scrollbar_hooks.h"

#include "platform/ui/window_thread.h"
#include "platform/win/thread.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {

ui::ScrollBarFunctions g_originals;
BOOL g_attached = FALSE;

// The thread of a window, 0 for no window. Handles are never reused and a
// window never changes thread, so the last answer is kept per calling
// thread: a host scrolling one window asks the layer once.
DWORD WindowThread(HWND hwnd) {
  thread_local HWND s_hwnd = nullptr;
  thread_local DWORD s_tid = 0;
  if (hwnd != s_hwnd || s_tid == 0) {
    s_tid = GetWindowThreadProcessId(hwnd, nullptr);
    s_hwnd = hwnd;
  }
  return s_tid;
}

// A skinned window's bars are only touched on its thread: a call from there
// runs directly; one from another thread is sent there and waited for. A
// handle that names no window goes to the original, which says so.
template <class Result, class Skin, class Original>
Result Route(HWND hwnd, Skin skin, Original original) {
  const DWORD tid = WindowThread(hwnd);
  if (tid == 0) return original();
  if (tid == GetCurrentThreadId()) return skin();
  return static_cast<Result>(ui::RunOnWindowThread(hwnd, [&] { return static_cast<LRESULT>(skin()); }));
}

int HookSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  return Route<int>(
      hwnd, [&] { return SkinSetScrollInfo(hwnd, bar, info, redraw); },
      [&] { return g_originals.setScrollInfo(hwnd, bar, info, redraw); });
}
BOOL HookGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  return Route<BOOL>(
      hwnd, [&] { return SkinGetScrollInfo(hwnd, bar, info); },
      [&] { return g_originals.getScrollInfo(hwnd, bar, info); });
}
int HookSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  return Route<int>(
      hwnd, [&] { return SkinSetScrollPos(hwnd, bar, pos, redraw); },
      [&] { return g_originals.setScrollPos(hwnd, bar, pos, redraw); });
}
int HookGetScrollPos(HWND hwnd, int bar) {
  return Route<int>(
      hwnd, [&] { return SkinGetScrollPos(hwnd, bar); }, [&] { return g_originals.getScrollPos(hwnd, bar); });
}
BOOL HookSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  return Route<BOOL>(
      hwnd, [&] { return SkinSetScrollRange(hwnd, bar, minPos, maxPos, redraw); },
      [&] { return g_originals.setScrollRange(hwnd, bar, minPos, maxPos, redraw); });
}
BOOL HookGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  return Route<BOOL>(
      hwnd, [&] { return SkinGetScrollRange(hwnd, bar, minPos, maxPos); },
      [&] { return g_originals.getScrollRange(hwnd, bar, minPos, maxPos); });
}
BOOL HookShowScrollBar(HWND hwnd, int bar, BOOL show) {
  return Route<BOOL>(
      hwnd, [&] { return SkinShowScrollBar(hwnd, bar, show); },
      [&] { return g_originals.showScrollBar(hwnd, bar, show); });
}
BOOL HookEnableScrollBar(HWND hwnd, UINT flags, UINT arrows) {
  return Route<BOOL>(
      hwnd, [&] { return SkinEnableScrollBar(hwnd, flags, arrows); },
      [&] { return g_originals.enableScrollBar(hwnd, flags, arrows); });
}
BOOL HookGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
  return Route<BOOL>(
      hwnd, [&] { return SkinGetScrollBarInfo(hwnd, object, info); },
      [&] { return g_originals.getScrollBarInfo(hwnd, object, info); });
}

}  // namespace

BOOL QvsAttachScrollBarHooks() {
  if (g_attached) return FALSE;
  ui::ScrollBarFunctions table;
  table.setScrollInfo = HookSetScrollInfo;
  table.getScrollInfo = HookGetScrollInfo;
  table.setScrollPos = HookSetScrollPos;
  table.getScrollPos = HookGetScrollPos;
  table.setScrollRange = HookSetScrollRange;
  table.getScrollRange = HookGetScrollRange;
  table.showScrollBar = HookShowScrollBar;
  table.enableScrollBar = HookEnableScrollBar;
  table.getScrollBarInfo = HookGetScrollBarInfo;
  ui::ReplaceScrollBarFunctions(table, &g_originals);
  g_attached = TRUE;
  return TRUE;
}

void QvsDetachScrollBarHooks() {
  if (!g_attached) return;
  ui::ReplaceScrollBarFunctions(g_originals, nullptr);
  g_originals = ui::ScrollBarFunctions{};
  g_attached = FALSE;
}

BOOL QvsScrollBarHooksAttached() { return g_attached; }

const ui::ScrollBarFunctions& QvsOriginalScrollBarFunctions() { return g_originals; }
