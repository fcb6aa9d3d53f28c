// The list view's mouse, keys and scrolling: clicks select (Ctrl toggles,
// Shift extends from the mark), a press dragged away begins a drag, arrows
// and page keys move the focus, scroll bars and the wheel move the rows.
#include <algorithm>
#include <cstdlib>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_view_internal.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/virtual_keys.h"

namespace ui::controls::list_view {
namespace {

// Turns input into selection, focus and scroll changes and tells the parent about it. A press is
// remembered in the ListView as button, row and point while the mouse is captured; it then ends
// either as a drag in OnMouseMove or as a click in OnButtonUp, and whichever comes first clears
// pressedButton. Notices run the parent's code before they return, and that code may destroy the
// list, hence the repeated comparison of Get(hwnd) with &lv.
constexpr int kLinePixels = 8;  // one step of the horizontal bar's arrows

// GetKeyState sets the top bit of its SHORT while a key is down, which makes it negative; the low
// toggle bit alone does not.
bool Held(int vk) { return ::GetKeyState(vk) < 0; }

UINT KeyFlags() {
  return (Held(VK_MENU) ? LVKF_ALT : 0) | (Held(VK_CONTROL) ? LVKF_CONTROL : 0) |
         (Held(VK_SHIFT) ? LVKF_SHIFT : 0);
}

void NotifyActivate(HWND hwnd, UINT code, const LVHITTESTINFO& hit) {
  NMITEMACTIVATE notice{};
  notice.iItem = hit.iItem;
  notice.iSubItem = hit.iSubItem;
  notice.ptAction = hit.pt;
  notice.uKeyFlags = KeyFlags();
  SendNotify(hwnd, &notice.hdr, code);
}

// The struct starts zeroed and 0 is a real row, so the callers depend on HitTest writing a
// negative iItem for a miss.
LVHITTESTINFO Hit(HWND hwnd, const ListView& lv, POINT pt) {
  LVHITTESTINFO info{};
  info.pt = pt;
  HitTest(hwnd, lv, info, false);
  return info;
}

}  // namespace

// Focus moves first, then the selection, then the notice or the capture. A double click returns
// before the press is stored, so the release after it reports no further click.
void OnButtonDown(HWND hwnd, ListView& lv, POINT pt, WPARAM keys, bool right, bool doubleClick) {
  if (!right && doubleClick) {
    // After the first press's row has gone or moved the finger points at
    // another row than it aimed at: the press reaches none.
    const int under = Hit(hwnd, lv, pt).iItem;
    if (lv.leftPress.SecondAt(under, [&](int row) { return RowRect(hwnd, lv, row); }) ==
        SecondPress::kNothing)
      return;
    // Quick presses on two neighbouring rows are one click on each.
    doubleClick = under == lv.leftPress.Order();
  }
  if (::GetFocus() != hwnd) ::SetFocus(hwnd);
  if (Get(hwnd) != &lv) return;  // destroyed by a focus notice
  // Hit-tested only now, because the focus notices may have changed the rows.
  const LVHITTESTINFO hit = Hit(hwnd, lv, pt);
  const int row = hit.iItem;
  if (!right) {
    // Keeps the row's rectangle as it was at the press; the next double click is judged against
    // it. A press on no row lands as null.
    const ItemPlace place{row, row >= 0 ? RowRect(hwnd, lv, row) : RECT{}};
    lv.leftPress.Land(row >= 0 ? &place : nullptr);
  }
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const bool shift = (keys & MK_SHIFT) != 0;
  if (right) {
    // A right click selects the row under it unless it is selected already.
    if (row >= 0 && (lv.rows[static_cast<size_t>(row)].state & LVIS_SELECTED) == 0 && !ctrl)
      SelectOnly(hwnd, lv, row);
    if (row < 0 && !ctrl && !shift) SelectOnly(hwnd, lv, -1);
    if (doubleClick) {
      NotifyActivate(hwnd, NM_RDBLCLK, hit);
      return;
    }
  } else if (row >= 0 && hit.flags == LVHT_ONITEMSTATEICON) {
    // Two quick clicks on a box toggle it once; the second still goes out as NM_DBLCLK below.
    if (!doubleClick) ToggleCheck(hwnd, lv, row);
  } else if (row >= 0 && ctrl && !shift) {
    // The mask covers both bits, so a selected row loses its selection yet still takes the focus.
    const bool selected = (lv.rows[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0;
    SetRowState(hwnd, lv, row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv.mark = row;
  } else if (row >= 0 && shift) {
    // With mark 2, a click on row 5 selects 2 to 5; without a mark the range is the clicked row.
    // Ctrl held as well keeps the rows outside it.
    SelectRange(hwnd, lv, lv.mark >= 0 ? lv.mark : row, row, ctrl);
  } else if (row >= 0) {
    SelectOnly(hwnd, lv, row);
  } else if (!ctrl && !shift) {
    SelectOnly(hwnd, lv, -1);
  }
  if (Get(hwnd) != &lv) return;
  if (!right && doubleClick) {
    NotifyActivate(hwnd, NM_DBLCLK, hit);
    return;
  }
  // Stored for the move and release handlers; the capture brings them those messages even when the
  // pointer leaves the window.
  lv.pressedButton = right ? 2 : 1;
  lv.pressedRow = row;
  lv.pressedAt = pt;
  ::SetCapture(hwnd);
}

void OnMouseMove(HWND hwnd, ListView& lv, POINT pt) {
  if (lv.pressedButton != 1 || lv.pressedRow < 0) return;
  // With a drag metric of 4 the half is 2, so moving 3 pixels along either axis starts the drag.
  if (std::abs(pt.x - lv.pressedAt.x) <= ::GetSystemMetrics(SM_CXDRAG) / 2 &&
      std::abs(pt.y - lv.pressedAt.y) <= ::GetSystemMetrics(SM_CYDRAG) / 2) {
    return;
  }
  // Far enough from the press: the parent takes the drag over.
  const int row = lv.pressedRow;
  // Cleared so that the coming release is not reported as a click.
  lv.pressedButton = 0;
  ::ReleaseCapture();
  NMLISTVIEW notice{};
  notice.iItem = row;
  notice.ptAction = lv.pressedAt;
  notice.lParam = lv.rows[static_cast<size_t>(row)].param;
  SendNotify(hwnd, &notice.hdr, LVN_BEGINDRAG);
}

void OnButtonUp(HWND hwnd, ListView& lv, POINT pt, WPARAM keys, bool right) {
  (void)keys;
  if (lv.pressedButton != (right ? 2 : 1)) return;
  lv.pressedButton = 0;
  ::ReleaseCapture();
  if (Get(hwnd) != &lv) return;
  // Reports the row under the pointer at release, which may differ from the one pressed.
  NotifyActivate(hwnd, right ? NM_RCLICK : NM_CLICK, Hit(hwnd, lv, pt));
}

// The parent hears of each key first, even when the list is empty or ignores the key. Rows are
// counted after that notice, since it may change them.
void OnKeyDown(HWND hwnd, ListView& lv, WPARAM vk) {
  NMLVKEYDOWN notice{};
  notice.wVKey = static_cast<WORD>(vk);
  SendNotify(hwnd, &notice.hdr, LVN_KEYDOWN);
  if (Get(hwnd) != &lv) return;
  const int count = RowCount(lv);
  if (count == 0) return;
  const int focus = lv.focusRow;
  const int page = std::max(1, CountPerPage(hwnd, lv));
  // With top 10 and a page of 5, bottom is 14: Page Down goes from 12 to 14, and from 14 to 18.
  const int bottom = lv.top + page - 1;
  int target = -1;
  switch (vk) {
    case VK_UP: target = focus < 0 ? 0 : focus - 1; break;
    // With no focused row this is -1 + 1, the first row.
    case VK_DOWN: target = focus + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    // Page keys go to the edge of the page first, then a page further.
    case VK_PRIOR: target = focus == lv.top ? focus - (page - 1) : lv.top; break;
    case VK_NEXT: target = focus == bottom ? focus + page - 1 : bottom; break;
    case VK_SPACE: {
      const int row = focus < 0 ? 0 : focus;
      // Ctrl+Space flips the selection and leaves the focus alone, which complements Ctrl with an
      // arrow moving only the focus.
      if (Held(VK_CONTROL)) {
        const bool selected = (lv.rows[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0;
        SetRowState(hwnd, lv, row, selected ? 0 : LVIS_SELECTED, LVIS_SELECTED);
      } else if ((lv.exStyle & LVS_EX_CHECKBOXES) != 0) {
        ToggleCheck(hwnd, lv, row);
      } else {
        SetRowState(hwnd, lv, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      }
      return;
    }
    default: return;
  }
  // The keys above may overshoot: Up on row 0 gives -1 and becomes 0. An empty list has already
  // returned, so the upper bound is at least 0.
  target = std::clamp(target, 0, count - 1);
  if (Held(VK_SHIFT)) {
    SelectRange(hwnd, lv, lv.mark >= 0 ? lv.mark : target, target, false);
  } else if (Held(VK_CONTROL)) {
    SetRowState(hwnd, lv, target, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    SelectOnly(hwnd, lv, target);
  }
  if (Get(hwnd) == &lv) EnsureVisible(hwnd, lv, target, false);
}

void OnScroll(HWND hwnd, ListView& lv, int bar, int code) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  const bool vertical = bar == SB_VERT;
  // The vertical bar counts rows and the horizontal one pixels; the same arithmetic below serves
  // both.
  const int position = vertical ? lv.top : lv.xOffset;
  const int line = vertical ? 1 : kLinePixels;
  const int page = vertical ? std::max(1, CountPerPage(hwnd, lv)) : std::max<int>(1, client.right);
  int next = position;
  switch (code) {
    case SB_LINEUP: next -= line; break;
    case SB_LINEDOWN: next += line; break;
    case SB_PAGEUP: next -= page; break;
    case SB_PAGEDOWN: next += page; break;
    case SB_TOP: next = 0; break;
    // Deliberately past the last useful position; ScrollTo is relied on to bring next into range.
    case SB_BOTTOM: next = vertical ? RowCount(lv) : TotalWidth(lv); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is fetched here because the scroll message carries only 16 bits of it. If the
      // query fails, next stays at the current position.
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      if (::GetScrollInfo(hwnd, bar, &si)) next = si.nTrackPos;
      break;
    }
    default: return;
  }
  if (vertical) {
    ScrollTo(hwnd, lv, next, lv.xOffset);
  } else {
    ScrollTo(hwnd, lv, lv.top, next);
  }
}

void OnWheel(HWND hwnd, ListView& lv, int delta) {
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // Fine-grained wheels send parts of a notch, so the remainder is carried over: three deltas of
  // 50 make 150, one notch of 120 with 30 left. Division rounds toward zero, so the other
  // direction works alike.
  lv.wheelRest += delta;
  const int notches = lv.wheelRest / WHEEL_DELTA;
  lv.wheelRest -= notches * WHEEL_DELTA;
  if (notches != 0) ScrollTo(hwnd, lv, lv.top - notches * static_cast<int>(lines), lv.xOffset);
}

}  // namespace ui::controls::list_view
