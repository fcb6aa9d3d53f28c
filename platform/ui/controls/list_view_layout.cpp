// The list view's geometry: the header on top, rows of one height below it,
// scrolled by whole rows down and by pixels across; the scroll bars follow.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_view_internal.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"

namespace ui::controls::list_view {

ListView* Get(HWND hwnd) { return GetState<ListView>(hwnd); }
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)); }
bool OwnerData(HWND hwnd) { return (StyleOf(hwnd) & LVS_OWNERDATA) != 0; }
int RowCount(const ListView& lv) { return static_cast<int>(lv.rows.size()); }

// The header control owns the widths, so each call asks it and 0 stands for a failed query.
// TotalWidth, ColumnLeft and ColumnAt ask once per column they pass; Paint therefore collects the
// widths once per paint.
int ColumnWidth(const ListView& lv, int column) {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  if (!Header_GetItem(lv.header, column, &item)) return 0;
  return item.cxy;
}

int TotalWidth(const ListView& lv) {
  int total = 0;
  for (int c = 0; c < static_cast<int>(lv.columns.size()); ++c) total += ColumnWidth(lv, c);
  return total;
}

// Measured from the left edge of the first column, before scrolling; callers that need client
// coordinates subtract xOffset. Passing the number of columns would give the total width.
int ColumnLeft(const ListView& lv, int column) {
  int x = 0;
  for (int c = 0; c < column; ++c) x += ColumnWidth(lv, c);
  return x;
}

// Counts only rows that fit completely: a client height of 200 with a header of 24 and rows of 17
// gives 176 / 17 = 10. A window lower than the header gives 0, and a row height of 0 is treated as
// 1 to avoid dividing by zero.
int CountPerPage(HWND hwnd, const ListView& lv) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  return std::max(0, static_cast<int>(client.bottom - lv.headerHeight) / std::max(1, lv.rowHeight));
}

// Client coordinates, computed for any index without a range check. Rows before top get a position
// above the first visible row, and the width is that of the columns, not of the window.
RECT RowRect(HWND hwnd, const ListView& lv, int row) {
  (void)hwnd;
  const int y = lv.headerHeight + (row - lv.top) * lv.rowHeight;
  return RECT{-lv.xOffset, y, TotalWidth(lv) - lv.xOffset, y + lv.rowHeight};
}

RECT CellRect(HWND hwnd, const ListView& lv, int row, int column) {
  RECT r = RowRect(hwnd, lv, row);
  r.left = ColumnLeft(lv, column) - lv.xOffset;
  r.right = r.left + ColumnWidth(lv, column);
  return r;
}

// A box of 13 by 13 pixels, centred vertically: a cell from 24 to 41 puts it at 26 to 39.
// AutoWidth, HitTest and MeasureRows have numbers that follow from this size, so they must change
// together.
RECT CheckBoxRect(const RECT& cell) {
  const LONG y = (cell.top + cell.bottom - 13) / 2;
  return RECT{cell.left + 3, y, cell.left + 16, y + 13};
}

// Takes a client x. The right edge belongs to the next column, so a column of width 0 is never
// hit. Returns -1 left or right of all columns.
int ColumnAt(const ListView& lv, int x) {
  int left = -lv.xOffset;
  for (int c = 0; c < static_cast<int>(lv.columns.size()); ++c) {
    const int right = left + ColumnWidth(lv, c);
    if (x >= left && x < right) return c;
    left = right;
  }
  return -1;
}

// Fills info and returns the row, or -1. Points outside the client area get direction flags, which
// can combine at a corner. Inside, the result stays LVHT_NOWHERE until a row and column are found.
int HitTest(HWND hwnd, const ListView& lv, LVHITTESTINFO& info, bool subItems) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  info.iItem = -1;
  info.iSubItem = 0;
  const POINT pt = info.pt;
  info.flags = 0;
  if (pt.y < 0) info.flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (pt.x < 0) info.flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info.flags |= LVHT_TORIGHT;
  if (info.flags != 0) return -1;
  info.flags = LVHT_NOWHERE;
  if (pt.y < lv.headerHeight) return -1;
  // With top 5, a header of 24 and rows of 17, y = 60 gives 5 + 36 / 17 = 7. A row cut off at the
  // bottom can be hit too.
  const int row = lv.top + (pt.y - lv.headerHeight) / std::max(1, lv.rowHeight);
  const int column = ColumnAt(lv, pt.x);
  if (row >= RowCount(lv) || column < 0) return -1;
  const bool fullRow = (lv.exStyle & LVS_EX_FULLROWSELECT) != 0;
  // Without full-row selection a row reacts only in column 0, unless the caller asked for
  // sub-items.
  if (column != 0 && !fullRow && !subItems) return -1;
  info.iItem = row;
  info.iSubItem = column;
  info.flags = LVHT_ONITEMLABEL;
  if (column == 0 && (lv.exStyle & LVS_EX_CHECKBOXES) != 0) {
    const RECT cell = CellRect(hwnd, lv, row, 0);
    // The check box zone is the same 18 pixels that DrawCell sets aside, including the gap beside
    // the box.
    if (pt.x < cell.left + 18) info.flags = LVHT_ONITEMSTATEICON;
  }
  return row;
}

// With check boxes a row is at least 17 pixels high, which leaves 2 above and 2 below the 13 pixel
// box. The row height feeds nearly all geometry here, so a Layout is needed after it changes.
void MeasureRows(HWND, ListView& lv) {
  lv.rowHeight = std::max<int>(ThemeRowHeight(lv.font), (lv.exStyle & LVS_EX_CHECKBOXES) != 0 ? 17 : 0);
}

namespace {

// Shows the position that Clamp has already limited, so Clamp must come first. SetScrollInfo may
// show or hide a bar and so resize the client area, which can lead back into Layout.
void UpdateScrollBars(HWND hwnd, ListView& lv) {
  if ((StyleOf(hwnd) & LVS_NOSCROLL) != 0) return;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  const int count = RowCount(lv);
  const int page = CountPerPage(hwnd, lv);
  // The range includes nMax: 30 rows and a page of 10 give 0 to 29, and Windows then lets the
  // position reach 20, the same limit Clamp uses. When everything fits, an empty range hides the
  // bar.
  si.nMax = count > page ? count - 1 : 0;
  si.nPage = count > page ? static_cast<UINT>(page) : 0;
  si.nPos = lv.top;
  ::SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
  const int total = TotalWidth(lv);
  si.nMax = total > client.right ? total - 1 : 0;
  si.nPage = total > client.right ? static_cast<UINT>(client.right) : 0;
  si.nPos = lv.xOffset;
  ::SetScrollInfo(hwnd, SB_HORZ, &si, TRUE);
}

// Keeps top and xOffset inside what the rows and columns allow.
bool Clamp(HWND hwnd, ListView& lv) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // The limit keeps the last page full, and is 0 when all rows fit, so the list returns to the
  // start once enough rows are gone.
  const int top = std::clamp(lv.top, 0, std::max(0, RowCount(lv) - CountPerPage(hwnd, lv)));
  const int x = std::clamp(lv.xOffset, 0, std::max(0, TotalWidth(lv) - static_cast<int>(client.right)));
  const bool changed = top != lv.top || x != lv.xOffset;
  lv.top = top;
  lv.xOffset = x;
  return changed;
}

}  // namespace

void Layout(HWND hwnd, ListView& lv) {
  // Showing or hiding a scroll bar resizes the client area, which lays out again.
  if (lv.inLayout) {
    // A nested call only leaves this note; the outer call sees it after updating the scroll bars
    // and makes another pass with the new client size.
    lv.layoutAgain = true;
    return;
  }
  lv.inLayout = true;
  // One bar can bring on the other: a vertical bar narrows the client area, which may call for a
  // horizontal bar, which lowers the page. Three passes cover that chain and keep two sizes from
  // alternating forever.
  for (int pass = 0; pass < 3; ++pass) {
    lv.layoutAgain = false;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    RECT area = client;
    // The header is shifted left by xOffset, so it must be that much wider to reach the right
    // edge: a client width of 300 scrolled by 50 needs 350, even if the columns take only 320.
    area.right = std::max<LONG>(area.right + lv.xOffset, TotalWidth(lv));
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    Header_Layout(lv.header, &layout);
    const bool hidden = (StyleOf(hwnd) & LVS_NOCOLUMNHEADER) != 0;
    // A hidden header takes no height, so rows start at 0, although the control is still
    // positioned and keeps its widths.
    lv.headerHeight = hidden ? 0 : pos.cy;
    ::SetWindowPos(lv.header, nullptr, -lv.xOffset, 0, pos.cx, pos.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | (hidden ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
    if (Clamp(hwnd, lv)) ::InvalidateRect(hwnd, nullptr, TRUE);
    UpdateScrollBars(hwnd, lv);
    if (!lv.layoutAgain) break;
  }
  lv.inLayout = false;
}

// To be called after rows were added or removed; the header is left alone because only the row
// count changed. It does not repaint, even if Clamp moved the list, so callers invalidate the
// window themselves.
void RowsChanged(HWND hwnd, ListView& lv) {
  Clamp(hwnd, lv);
  UpdateScrollBars(hwnd, lv);
}

// Callers may pass positions out of range; Clamp limits them, and the comparison with the old
// values comes after it, so scrolling on at either end costs no drawing.
void ScrollTo(HWND hwnd, ListView& lv, int top, int xOffset) {
  const int oldTop = lv.top;
  const int oldX = lv.xOffset;
  lv.top = top;
  lv.xOffset = xOffset;
  Clamp(hwnd, lv);
  if (lv.top == oldTop && lv.xOffset == oldX) return;
  if (lv.xOffset != oldX) {
    ::SetWindowPos(lv.header, nullptr, -lv.xOffset, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  }
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // The rectangle leaves out the header, which is a window of its own and has been moved above.
  // Going from top 5 to 7 with rows of 17 shifts the picture up by 34 pixels, and only the
  // uncovered part is repainted.
  RECT rows{0, lv.headerHeight, client.right, client.bottom};
  ::ScrollWindowEx(hwnd, oldX - lv.xOffset, (oldTop - lv.top) * lv.rowHeight, &rows, &rows, nullptr, nullptr,
                   SW_INVALIDATE | SW_ERASE);
  UpdateScrollBars(hwnd, lv);
}

// Scrolls as little as needed: a row above the view becomes the first one, a row below it the last
// full one. With top 0 and a page of 10, row 12 gives top 3, showing rows 3 to 12. An invalid row
// is ignored.
void EnsureVisible(HWND hwnd, ListView& lv, int row, bool partialOk) {
  if (row < 0 || row >= RowCount(lv)) return;
  // At least 1, so that in a very low window the row asked for becomes the top one instead of
  // being scrolled past.
  const int page = std::max(1, CountPerPage(hwnd, lv));
  int top = lv.top;
  if (row < top) top = row;
  if (row >= top + page) {
    // A row cut off at the bottom is visible enough when partialOk allows it.
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const bool partlyShown = lv.headerHeight + (row - top) * lv.rowHeight < client.bottom;
    if (!(partialOk && partlyShown)) top = row - page + 1;
  }
  ScrollTo(hwnd, lv, top, lv.xOffset);
}

// Covers the full client width, not only the columns, and does nothing for rows scrolled out of
// view above or below.
void InvalidateRow(HWND hwnd, const ListView& lv, int row) {
  if (row < lv.top) return;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  RECT r = RowRect(hwnd, lv, row);
  r.left = 0;
  r.right = client.right;
  if (r.top < client.bottom) ::InvalidateRect(hwnd, &r, TRUE);
}

// The one place where painting, measuring, searching and reading get a cell's text. Stored text is
// returned directly; callback and owner-data cells are asked from the parent with
// LVN_GETDISPINFOW. An unknown row or sub-item without a callback gives an empty string.
std::wstring CellText(HWND hwnd, const ListView& lv, int row, int subItem) {
  if (row < 0 || row >= RowCount(lv)) return {};
  const Row& r = lv.rows[static_cast<size_t>(row)];
  const auto sub = static_cast<size_t>(subItem);
  const bool callback = OwnerData(hwnd) || (sub < r.callback.size() && r.callback[sub]);
  if (!callback) return sub < r.texts.size() ? r.texts[sub] : std::wstring();
  wchar_t buffer[260] = {};
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = subItem;
  info.item.pszText = buffer;
  info.item.cchTextMax = static_cast<int>(std::size(buffer));
  info.item.lParam = r.param;
  SendNotify(hwnd, &info.hdr, LVN_GETDISPINFOW);
  // The parent may write into the buffer or point pszText at a string of its own, so the pointer
  // is read back from the structure. The text is copied at once, before the buffer goes out of
  // scope.
  if (info.item.pszText == nullptr || info.item.pszText == LPSTR_TEXTCALLBACKW) return {};
  return std::wstring(info.item.pszText);
}

}  // namespace ui::controls::list_view
