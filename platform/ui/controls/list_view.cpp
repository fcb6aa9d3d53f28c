// "SysListView32" in report mode: the window procedure, its header child and
// the messages on colours, geometry and scrolling. Rows and columns are in
// list_view_items.cpp, painting and input in their own files.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_view_internal.h"
#include "platform/ui/controls/list_view_items.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"

// WM_GETDLGCODE answers, until the dialog manager's header has them.
#ifndef DLGC_WANTARROWS
#define DLGC_WANTARROWS 0x0001
#endif
#ifndef DLGC_WANTCHARS
#define DLGC_WANTCHARS 0x0080
#endif

namespace ui::controls::list_view {
namespace {

// slot is the colour field of the ListView to change; the whole list is repainted because any row
// may use it.
COLORREF SetColor(HWND hwnd, COLORREF& slot, LPARAM value) {
  slot = static_cast<COLORREF>(value);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Sets the starting colours and creates the header child. False makes WM_CREATE answer -1, which
// ends the creation of the list. Rows are measured before the layout, as after a font or style
// change.
bool Create(HWND hwnd, ListView& lv) {
  lv.bkColor = ::GetSysColor(COLOR_WINDOW);
  lv.textColor = ::GetSysColor(COLOR_WINDOWTEXT);
  DWORD headerStyle = WS_CHILD | HDS_HORZ;
  // Without HDS_BUTTONS the header sends no HDN_ITEMCLICK, so LVS_NOSORTHEADER also keeps
  // LVN_COLUMNCLICK from being sent.
  if ((StyleOf(hwnd) & LVS_NOSORTHEADER) == 0) headerStyle |= HDS_BUTTONS;
  lv.header = ::CreateWindowExW(0, WC_HEADERW, L"", headerStyle, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
  if (lv.header == nullptr) return false;
  MeasureRows(hwnd, lv);
  Layout(hwnd, lv);
  return true;
}

// Header notices go on to the list's parent as they are; a click on a
// column is also told as LVN_COLUMNCLICK, and a width change lays out again.
LRESULT OnHeaderNotice(HWND hwnd, ListView& lv, WPARAM wParam, LPARAM lParam) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  HWND parent = ::GetParent(hwnd);
  // The parent is asked first and its answer goes back to the header, where a nonzero one can
  // refuse a width change or a divider drag.
  const LRESULT answer = parent ? ::SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
  // The parent may have destroyed the list meanwhile.
  if (Get(hwnd) != &lv) return answer;
  const auto* notice = reinterpret_cast<const NMHEADERW*>(lParam);
  switch (hdr->code) {
    case HDN_ITEMCLICKW: {
      NMLISTVIEW click{};
      // A column click belongs to no row; the column travels in iSubItem.
      click.iItem = -1;
      click.iSubItem = notice->iItem;
      SendNotify(hwnd, &click.hdr, LVN_COLUMNCLICK);
      break;
    }
    // The header sends this on each move of a divider drag that changes the width, so the list
    // follows the drag as it goes.
    case HDN_ITEMCHANGEDW:
      Layout(hwnd, lv);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case HDN_DIVIDERDBLCLICKW:
      // The header's item index is used as a column index, so it is checked against the columns
      // first.
      if (notice->iItem >= 0 && notice->iItem < static_cast<int>(lv.columns.size())) {
        SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(notice->iItem),
                     MAKELPARAM(LVSCW_AUTOSIZE, 0));
      }
      break;
    default: break;
  }
  return answer;
}

LRESULT GetRect(HWND hwnd, const ListView& lv, int row, int subItem, RECT* out) {
  if (out == nullptr || row < 0 || row >= RowCount(lv)) return FALSE;
  // The caller passes the LVIR_ code in left of the same rectangle that takes the answer, so it
  // must be read before *out is written.
  const int code = out->left;
  // A list without columns still answers for sub-item 0.
  if (subItem < 0 || subItem >= std::max(1, static_cast<int>(lv.columns.size()))) return FALSE;
  // Column 0's bounds are the whole row, as on Windows.
  RECT r = (subItem == 0 && code == LVIR_BOUNDS) ? RowRect(hwnd, lv, row) : CellRect(hwnd, lv, row, subItem);
  const bool checks = subItem == 0 && (lv.exStyle & LVS_EX_CHECKBOXES) != 0;
  // The check box takes the first 18 pixels of column 0. For a cell from 0 to 100 the icon part is
  // 0 to 18 and the label 18 to 100; without check boxes the icon part is empty.
  if (code == LVIR_ICON) r.right = r.left + (checks ? 18 : 0);
  if (code == LVIR_LABEL && checks) r.left += 18;
  *out = r;
  return TRUE;
}

// Changes the extended style bits picked by mask and returns the old style. Turning check boxes on
// or off also sets or clears the state image of the rows, so that the row states agree with the
// style.
LRESULT SetExtendedStyle(HWND hwnd, ListView& lv, WPARAM mask, LPARAM style) {
  const DWORD old = lv.exStyle;
  // A mask of 0 means every bit. Otherwise the bits outside it stay: old 0x21 with mask and style
  // 0x04 gives 0x25.
  const DWORD m = mask == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(mask);
  lv.exStyle = (old & ~m) | (static_cast<DWORD>(style) & m);
  if ((lv.exStyle & LVS_EX_CHECKBOXES) != 0 && (old & LVS_EX_CHECKBOXES) == 0) {
    // Every row starts unchecked.
    for (Row& row : lv.rows) {
      // State image 1 is the unchecked box. A row that already has a state image keeps it.
      if ((row.state & LVIS_STATEIMAGEMASK) == 0) row.state |= INDEXTOSTATEIMAGEMASK(1);
    }
  }
  if ((lv.exStyle & LVS_EX_CHECKBOXES) == 0 && (old & LVS_EX_CHECKBOXES) != 0) {
    for (Row& row : lv.rows) row.state &= ~static_cast<UINT>(LVIS_STATEIMAGEMASK);
  }
  MeasureRows(hwnd, lv);
  Layout(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(old);
}

// Answers the LVM_ messages on colours, geometry and scrolling. *handled tells an unknown message
// apart from a real answer of 0, which the result alone could not.
LRESULT ViewMessage(HWND hwnd, ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (msg) {
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(lv.header);
    case LVM_GETBKCOLOR: return static_cast<LRESULT>(lv.bkColor);
    case LVM_SETBKCOLOR: return SetColor(hwnd, lv.bkColor, lParam);
    case LVM_GETTEXTCOLOR: return static_cast<LRESULT>(lv.textColor);
    case LVM_SETTEXTCOLOR: return SetColor(hwnd, lv.textColor, lParam);
    case LVM_GETTEXTBKCOLOR: return static_cast<LRESULT>(lv.textBkColor);
    case LVM_SETTEXTBKCOLOR: return SetColor(hwnd, lv.textBkColor, lParam);
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(lv.exStyle);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return SetExtendedStyle(hwnd, lv, wParam, lParam);
    case LVM_GETTOPINDEX: return lv.top;
    case LVM_GETCOUNTPERPAGE: return CountPerPage(hwnd, lv);
    case LVM_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      return GetRect(hwnd, lv, static_cast<int>(wParam), 0, out);
    }
    case LVM_GETSUBITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      // The sub-item comes in top and the LVIR_ code in left, so out is checked for null before it
      // is read.
      return out ? GetRect(hwnd, lv, static_cast<int>(wParam), out->top, out) : FALSE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      return info ? HitTest(hwnd, lv, *info, msg == LVM_SUBITEMHITTEST) : -1;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(hwnd, lv, static_cast<int>(wParam), lParam != 0); return TRUE;
    case LVM_SCROLL: {
      // Down by whole rows, rounded away from zero, as Windows does in report mode.
      const int dy = static_cast<int>(lParam);
      // With rows of 20 pixels, dy 30 gives (30 + 19) / 20 = 2 rows and dy -30 gives (-30 - 19) /
      // 20 = -2. Even dy 1 moves a whole row, while the sideways part stays in pixels.
      const int rows = dy == 0 ? 0 : (dy + (dy > 0 ? lv.rowHeight - 1 : 1 - lv.rowHeight)) / lv.rowHeight;
      ScrollTo(hwnd, lv, lv.top + rows, lv.xOffset + static_cast<int>(wParam));
      return TRUE;
    }
    case LVM_REDRAWITEMS: {
      const int last = std::min(static_cast<int>(lParam), RowCount(lv) - 1);
      // Both ends are clipped to the existing rows; a range whose first row lies after its last
      // does nothing.
      for (int i = std::max(0, static_cast<int>(wParam)); i <= last; ++i) InvalidateRow(hwnd, lv, i);
      return TRUE;
    }
    case LVM_UPDATE: InvalidateRow(hwnd, lv, static_cast<int>(wParam)); return TRUE;
    default: *handled = false; return 0;
  }
}

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListView* lv = Get(hwnd);
  switch (msg) {
    case WM_NCCREATE: AttachState(hwnd, new ListView); break;
    case WM_NCDESTROY: DetachState<ListView>(hwnd); return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    default: break;
  }
  // For WM_NCCREATE lv was read before the state was attached, so it is null and the default
  // procedure answers.
  if (lv == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE: return Create(hwnd, *lv) ? 0 : -1;
    // The rows are told here because the state still exists; WM_NCDESTROY detaches it.
    case WM_DESTROY:
      // Rows still held are told as deleted, as LVM_DELETEALLITEMS does.
      if (!lv->rows.empty()) ::SendMessageW(hwnd, LVM_DELETEALLITEMS, 0, 0);
      return 0;
    case WM_PAINT: Paint(hwnd, *lv); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills every pixel
    case WM_SIZE: Layout(hwnd, *lv); return 0;
    case WM_STYLECHANGED:
      Layout(hwnd, *lv);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      // The header works out its HDM_LAYOUT height from its own font, so it is given the new one
      // before Layout runs.
      lv->font = reinterpret_cast<HFONT>(wParam);
      ::SendMessageW(lv->header, WM_SETFONT, wParam, lParam);
      MeasureRows(hwnd, *lv);
      Layout(hwnd, *lv);
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lv->font);
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr != nullptr && hdr->hwndFrom == lv->header) return OnHeaderNotice(hwnd, *lv, wParam, lParam);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      lv->hasFocus = msg == WM_SETFOCUS;
      ::InvalidateRect(hwnd, nullptr, TRUE);
      NMHDR hdr{};
      SendNotify(hwnd, &hdr, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    // Tells a dialog to leave the arrow keys and characters to the list instead of using them to
    // move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, *lv, pt, wParam, false, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, *lv, pt, wParam, false, true); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(hwnd, *lv, pt, wParam, true, false); return 0;
    case WM_RBUTTONDBLCLK: OnButtonDown(hwnd, *lv, pt, wParam, true, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, *lv, pt); return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, *lv, pt, wParam, false); return 0;
    case WM_RBUTTONUP:
      OnButtonUp(hwnd, *lv, pt, wParam, true);
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);  // WM_CONTEXTMENU
    // Losing the capture ends the press, so no button counts as held any more.
    case WM_CAPTURECHANGED: lv->pressedButton = 0; return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *lv, wParam); return 0;
    case WM_VSCROLL: OnScroll(hwnd, *lv, SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(hwnd, *lv, SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnWheel(hwnd, *lv, GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    default: break;
  }
  // ItemMessage gets each list message first and ViewMessage sees what it leaves. A message
  // neither of them handles falls through to the default procedure.
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) {
    bool handled = false;
    const LRESULT result = ItemMessage(hwnd, *lv, msg, wParam, lParam, &handled);
    if (handled) return result;
    const LRESULT view = ViewMessage(hwnd, *lv, msg, wParam, lParam, &handled);
    if (handled) return view;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

WNDCLASSEXW ListViewClass() {
  WNDCLASSEXW wc{};
  // Needed for both WM_LBUTTONDBLCLK and WM_RBUTTONDBLCLK, which OnButtonDown tells apart from
  // single presses by its last argument.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ListViewProc;
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_LISTVIEWW;
  return wc;
}

}  // namespace
}  // namespace ui::controls::list_view

PELK_SYSTEM_CLASS(list_view, ui::controls::list_view::ListViewClass)
