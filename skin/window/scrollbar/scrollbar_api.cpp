// The replaced scroll-bar functions on a window with skinned bars, and
// attaching and detaching the bars' state. A window without a state, SB_CTL
// and bar values the functions do not name go to the table's originals.
#include "skin/window/scrollbar/scrollbar_hooks.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

BOOL AttachSkinScrollBars(HWND) { return FALSE; }
HRESULT DetachSkinScrollBars(HWND) { return E_FAIL; }

BOOL SkinEnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.enableScrollBar ? o.enableScrollBar(hwnd, bar, arrows) : FALSE;
}
BOOL SkinGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.getScrollInfo ? o.getScrollInfo(hwnd, bar, info) : FALSE;
}
int SkinGetScrollPos(HWND hwnd, int bar) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.getScrollPos ? o.getScrollPos(hwnd, bar) : 0;
}
BOOL SkinGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.getScrollRange ? o.getScrollRange(hwnd, bar, minPos, maxPos) : FALSE;
}
int SkinSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.setScrollInfo ? o.setScrollInfo(hwnd, bar, info, redraw) : 0;
}
int SkinSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.setScrollPos ? o.setScrollPos(hwnd, bar, pos, redraw) : 0;
}
BOOL SkinSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.setScrollRange ? o.setScrollRange(hwnd, bar, minPos, maxPos, redraw) : FALSE;
}
BOOL SkinShowScrollBar(HWND hwnd, int bar, BOOL show) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.showScrollBar ? o.showScrollBar(hwnd, bar, show) : FALSE;
}
BOOL SkinGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
  const auto& o = QvsOriginalScrollBarFunctions();
  return o.getScrollBarInfo ? o.getScrollBarInfo(hwnd, object, info) : FALSE;
}
