// The engine's scroll-bar function table; every entry calls the original.
#include "skin/window/scrollbar/scrollbar_hooks.h"

namespace {

ui::ScrollBarFunctions g_originals;
BOOL g_attached = FALSE;

int HookSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  return g_originals.setScrollInfo ? g_originals.setScrollInfo(hwnd, bar, info, redraw) : 0;
}
BOOL HookGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  return g_originals.getScrollInfo ? g_originals.getScrollInfo(hwnd, bar, info) : FALSE;
}
int HookSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  return g_originals.setScrollPos ? g_originals.setScrollPos(hwnd, bar, pos, redraw) : 0;
}
int HookGetScrollPos(HWND hwnd, int bar) {
  return g_originals.getScrollPos ? g_originals.getScrollPos(hwnd, bar) : 0;
}
BOOL HookSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  return g_originals.setScrollRange ? g_originals.setScrollRange(hwnd, bar, minPos, maxPos, redraw) : FALSE;
}
BOOL HookGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  return g_originals.getScrollRange ? g_originals.getScrollRange(hwnd, bar, minPos, maxPos) : FALSE;
}
BOOL HookShowScrollBar(HWND hwnd, int bar, BOOL show) {
  return g_originals.showScrollBar ? g_originals.showScrollBar(hwnd, bar, show) : FALSE;
}
BOOL HookEnableScrollBar(HWND hwnd, UINT flags, UINT arrows) {
  return g_originals.enableScrollBar ? g_originals.enableScrollBar(hwnd, flags, arrows) : FALSE;
}
BOOL HookGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
  return g_originals.getScrollBarInfo ? g_originals.getScrollBarInfo(hwnd, object, info) : FALSE;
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
