// The nine scroll-bar functions: each calls through the process's table,
// whose first entries are the layer's own (below). SB_CTL goes to the control
// as SBM_ messages; SB_HORZ/SB_VERT work on the window's non-client bars.
#include <mutex>

#include "platform/ui/controls/scroll_geometry.h"
#include "platform/ui/controls/scroll_nonclient.h"

using namespace ui::internal;

namespace {

// SB_BOTH is left out on purpose: only showing and enabling accept it, and they test for it
// themselves.
bool IsWindowBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// FALSE is 0, so the functions that return a position can use this as well; their callers see
// position 0.
BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Shows or hides the bar with the window's style, so the frame makes room.
void ShowWindowBar(HWND hwnd, int bar, bool show) {
  const DWORD bit = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // Nothing is done when the style already matches, which spares a frame recalculation on repeated
  // SetScrollInfo calls.
  if (((style & bit) != 0) == show) return;
  SetWindowLongW(hwnd, GWL_STYLE,
                 show ? (style | static_cast<LONG>(bit)) : (style & ~static_cast<LONG>(bit)));
  // A style change does not move the client area by itself; SWP_FRAMECHANGED makes the window
  // recompute its frame, and the other flags keep size, place, order and activation.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int OwnSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
  if (si == nullptr || !ValidScrollInfoSize(si->cbSize)) return Fail(ERROR_INVALID_PARAMETER);
  // For SB_CTL hwnd is the control itself, which keeps its own state and answers by message.
  if (bar == SB_CTL)
    return static_cast<int>(SendMessageW(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  // Checked here because the result of ReadWindowBar below is not looked at.
  if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  ScrollData d;
  ReadWindowBar(hwnd, bar, &d);
  const int pos = ApplyScrollInfo(d, *si);
  // A bar with nothing to scroll goes away, or greys with SIF_DISABLENOSCROLL.
  const bool needed = ScrollNeeded(d);
  bool show = needed;
  // With this flag the bar stays visible whatever the range, and its arrows are greyed or enabled
  // to match the need.
  if ((si->fMask & SIF_DISABLENOSCROLL) != 0) {
    show = true;
    d.arrows = needed ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
  }
  // Stored before the style changes, so that whatever the frame change sets off already reads the
  // new values.
  WriteWindowBar(hwnd, bar, d);
  // A call that sets only the position leaves visibility alone, so it does not bring back a bar
  // hidden through ShowScrollBar.
  if ((si->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) != 0) ShowWindowBar(hwnd, bar, show);
  if (redraw) RedrawWindowBars(hwnd);
  return pos;
}

BOOL OwnGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
  if (si == nullptr || !ValidScrollInfoSize(si->cbSize)) return Fail(ERROR_INVALID_PARAMETER);
  if (bar == SB_CTL)
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  ScrollData d;
  if (!ReadWindowBar(hwnd, bar, &d)) return FALSE;
  return ReadScrollInfo(d, si) ? TRUE : FALSE;
}

// Returns the position from before the call. 0 is also the failure result, so the two cannot be
// told apart by the return value alone.
int OwnSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL)
    return static_cast<int>(SendMessageW(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  ScrollData d;
  if (!ReadWindowBar(hwnd, bar, &d)) return 0;
  const int previous = d.pos;
  // With SIF_POS as the only flag, the zeros given for range and page are not meant to be applied.
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  ApplyScrollInfo(d, si);
  WriteWindowBar(hwnd, bar, d);
  if (redraw) RedrawWindowBars(hwnd);
  return previous;
}

int OwnGetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(hwnd, SBM_GETPOS, 0, 0));
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  ScrollData d;
  return ReadWindowBar(hwnd, bar, &d) ? d.pos : 0;
}

BOOL OwnSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  // Tested before the bar kind, so it covers controls too. Equal limits are allowed.
  if (minPos > maxPos) return Fail(ERROR_INVALID_SCROLLBAR_RANGE);
  if (bar == SB_CTL) {
    SendMessageW(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
    return TRUE;
  }
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  // Checked here because OwnSetScrollInfo returns a position, and its 0 on failure would look like
  // a valid one.
  if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
  // Going through OwnSetScrollInfo also shows or hides the bar to suit the new range. The layer's
  // own function is called directly, so a replaced setScrollInfo entry is not involved.
  OwnSetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL OwnGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  if (minPos == nullptr || maxPos == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  if (bar == SB_CTL) {
    SendMessageW(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
    return TRUE;
  }
  if (!IsWindowBar(bar)) return Fail(ERROR_INVALID_PARAMETER);
  ScrollData d;
  // Both outputs are cleared on this failure, so a caller that ignores the result still reads
  // defined values.
  if (!ReadWindowBar(hwnd, bar, &d)) {
    *minPos = *maxPos = 0;
    return FALSE;
  }
  *minPos = d.min;
  *maxPos = d.max;
  return TRUE;
}

BOOL OwnShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (!IsWindowBar(bar) && bar != SB_BOTH) return Fail(ERROR_INVALID_PARAMETER);
  // This changes just the window style; the stored range, page and position stay as they are.
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar == b || bar == SB_BOTH) ShowWindowBar(hwnd, b, show != FALSE);
  }
  return TRUE;
}

// TRUE means that something changed: asking for the state the arrows already have returns FALSE
// and draws nothing.
BOOL OwnEnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH) return Fail(ERROR_INVALID_PARAMETER);
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != static_cast<UINT>(b) && bar != SB_BOTH) continue;
    ScrollData d;
    // A single bar that cannot be read ends the call, while with SB_BOTH the loop carries on.
    if (!ReadWindowBar(hwnd, b, &d) && bar != SB_BOTH) return FALSE;
    if (d.arrows == (arrows & ESB_DISABLE_BOTH)) continue;
    d.arrows = arrows & ESB_DISABLE_BOTH;
    WriteWindowBar(hwnd, b, d);
    changed = true;
  }
  // Redrawn once after the loop, even when both bars changed.
  if (changed) RedrawWindowBars(hwnd);
  return changed ? TRUE : FALSE;
}

BOOL OwnGetScrollBarInfo(HWND hwnd, LONG id, PSCROLLBARINFO info) {
  if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO)) return Fail(ERROR_INVALID_PARAMETER);
  if (id == OBJID_CLIENT)
    return static_cast<BOOL>(SendMessageW(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (id != OBJID_HSCROLL && id != OBJID_VSCROLL) return Fail(ERROR_INVALID_PARAMETER);
  const int bar = id == OBJID_HSCROLL ? SB_HORZ : SB_VERT;
  ScrollData d;
  if (!ReadWindowBar(hwnd, bar, &d)) return FALSE;
  RECT r{};
  const bool shown = WindowBarRect(hwnd, bar, &r);
  RECT window{};
  GetWindowRect(hwnd, &window);
  // The offset turns a rectangle relative to the window's corner into screen coordinates: left 100
  // in a window at 300 becomes 400. The layout measures from the bar's own start, so the thumb
  // values are unaffected.
  OffsetRect(&r, window.left, window.top);
  const ScrollLayout l = LayoutScrollBar(r, bar == SB_VERT, d);
  // Kept aside because clearing the structure would wipe the size the caller set.
  const DWORD cbSize = info->cbSize;
  *info = SCROLLBARINFO{};
  info->cbSize = cbSize;
  info->rcScrollBar = r;
  info->dxyLineButton = l.arrow;
  // Thumb values are distances along the bar from its start, not screen coordinates.
  info->xyThumbTop = l.thumbStart;
  info->xyThumbBottom = l.thumbStart + l.thumbLength;
  // Element 0 describes the whole bar, 1 the first arrow and 5 the last arrow.
  if (!shown) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  if (!ScrollNeeded(d) || d.arrows == ESB_DISABLE_BOTH || !IsWindowEnabled(hwnd))
    info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if ((d.arrows & ESB_DISABLE_LTUP) != 0) info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if ((d.arrows & ESB_DISABLE_RTDN) != 0) info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  // Entry 4 is SB_THUMBPOSITION, which is no part of its own; SB_THUMBTRACK, code 5, maps to the
  // thumb's element 3.
  static constexpr int kStateIndex[] = {1, 5, 2, 4, -1, 3};  // by SB_ code
  // The range test must come before the index, as pressedPart can be negative.
  if (d.pressedPart >= 0 && d.pressedPart <= SB_THUMBTRACK && kStateIndex[d.pressedPart] > 0) {
    info->rgstate[kStateIndex[d.pressedPart]] |= STATE_SYSTEM_PRESSED;
  }
  return TRUE;
}

// Read and write fns only while holding lock. The slots start out with the functions above.
struct Table {
  std::mutex lock;
  ui::ScrollBarFunctions fns{OwnSetScrollInfo, OwnGetScrollInfo,   OwnSetScrollPos,
                             OwnGetScrollPos,  OwnSetScrollRange,  OwnGetScrollRange,
                             OwnShowScrollBar, OwnEnableScrollBar, OwnGetScrollBarInfo};
};

Table& TheTable() {
  // Allocated once and not deleted, so scroll calls made during static destruction still find a
  // live table.
  static auto* table = new Table;
  return *table;
}

// Returns a copy so that the lock is released before the chosen function runs. These functions
// send messages, and a handler may call back into this API; the mutex is not recursive and would
// deadlock if still held.
ui::ScrollBarFunctions Current() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.fns;
}

}  // namespace

namespace ui {

// The old table is copied out under the same lock as the change, so a replacement can call on to
// what it replaced. A null entry in r keeps the current function. r and *originals must be
// different objects, because the copy is written before r is read.
void ReplaceScrollBarFunctions(const ScrollBarFunctions& r, ScrollBarFunctions* originals) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  if (originals != nullptr) *originals = t.fns;
  auto put = [](auto& slot, auto fn) {
    if (fn != nullptr) slot = fn;
  };
  put(t.fns.setScrollInfo, r.setScrollInfo);
  put(t.fns.getScrollInfo, r.getScrollInfo);
  put(t.fns.setScrollPos, r.setScrollPos);
  put(t.fns.getScrollPos, r.getScrollPos);
  put(t.fns.setScrollRange, r.setScrollRange);
  put(t.fns.getScrollRange, r.getScrollRange);
  put(t.fns.showScrollBar, r.showScrollBar);
  put(t.fns.enableScrollBar, r.enableScrollBar);
  put(t.fns.getScrollBarInfo, r.getScrollBarInfo);
}

}  // namespace ui

// The table is looked up anew at each call, so a replacement applies from the next call on.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  return Current().setScrollInfo(hwnd, nBar, lpsi, redraw);
}
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  return Current().getScrollInfo(hwnd, nBar, lpsi);
}
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  return Current().setScrollPos(hWnd, nBar, nPos, bRedraw);
}
int GetScrollPos(HWND hWnd, int nBar) { return Current().getScrollPos(hWnd, nBar); }
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  return Current().setScrollRange(hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  return Current().getScrollRange(hWnd, nBar, lpMinPos, lpMaxPos);
}
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) { return Current().showScrollBar(hWnd, wBar, bShow); }
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  return Current().enableScrollBar(hWnd, wSBflags, wArrows);
}
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi) {
  return Current().getScrollBarInfo(hwnd, idObject, psbi);
}
