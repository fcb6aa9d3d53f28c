// Rows, sub-items and columns of the list view: inserting, changing, reading,
// deleting (with their notices), sorting and finding.
#include "platform/ui/controls/list_view_items.h"
#include "platform/ui/theme.h"

#include <algorithm>
#include <cwctype>
#include <numeric>

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/control_common.h"

namespace ui::controls::list_view {
namespace {

// Added once for both sides together, so the narrowest automatic width is 12 pixels. DrawCell
// indents the text by at most 3 pixels on each side, so text measured by AutoWidth in the list's
// own font is drawn without an ellipsis.
constexpr int kTextPadding = 12;  // left and right padding of a cell's text

// Sends a row notice to the parent and hands back its answer. The row's param goes along in
// lParam, so the row must still be in place when its removal is announced. A row outside the list,
// such as the -1 from DeleteAll, is sent with lParam 0.
LRESULT NotifyRow(HWND hwnd, const ListView& lv, UINT code, int row) {
  NMLISTVIEW notice{};
  notice.iItem = row;
  if (row >= 0 && row < RowCount(lv)) notice.lParam = lv.rows[static_cast<size_t>(row)].param;
  return SendNotify(hwnd, &notice.hdr, code);
}

bool ValidRow(const ListView& lv, int row) { return row >= 0 && row < RowCount(lv); }

// Stores one text, growing the row on demand: sub-item 3 on a row with one text makes four
// entries, with 1 and 2 empty. The texts and callback vectors must keep the same length. Callers
// check that subItem is not negative, since the cast would turn it into a huge index.
void SetText(Row& row, int subItem, LPCWSTR text) {
  const auto sub = static_cast<size_t>(subItem);
  if (row.texts.size() <= sub) {
    row.texts.resize(sub + 1);
    row.callback.resize(sub + 1, false);
  }
  // LPSTR_TEXTCALLBACKW is a marker value and not a readable string, so the pointer is compared
  // and never dereferenced. The flag makes CellText ask the parent for the text each time it is
  // needed.
  row.callback[sub] = text == LPSTR_TEXTCALLBACKW;
  row.texts[sub] = (text == nullptr || text == LPSTR_TEXTCALLBACKW) ? L"" : text;
}

// Copies what fits and always terminates it: "Report" with max 4 gives "Rep" and returns 3. The
// count leaves out the terminator. Without a buffer, or with max 0 or less, nothing is written and
// the result is 0.
int CopyOut(const std::wstring& text, LPWSTR out, int max) {
  if (out == nullptr || max <= 0) return 0;
  const size_t count = std::min(text.size(), static_cast<size_t>(max) - 1);
  text.copy(out, count);
  out[count] = L'\0';
  return static_cast<int>(count);
}

// Builds the row aside, inserts it, tells the parent, and only then applies selection and focus,
// because SetRowState works on a row already in the list. Returns the index used, or -1 for null
// input, a non-zero sub-item or an owner-data list, whose rows come from SetCount.
LRESULT InsertRow(HWND hwnd, ListView& lv, const LVITEMW* in) {
  if (in == nullptr || in->iSubItem != 0 || OwnerData(hwnd)) return -1;
  // An index past the end appends: 99 in a list of three rows becomes 3.
  const int at = std::clamp(in->iItem, 0, RowCount(lv));
  Row row;
  SetText(row, 0, (in->mask & LVIF_TEXT) != 0 ? in->pszText : nullptr);
  if ((in->mask & LVIF_PARAM) != 0) row.param = in->lParam;
  if ((in->mask & LVIF_IMAGE) != 0) row.image = in->iImage;
  if ((in->mask & LVIF_INDENT) != 0) row.indent = in->iIndent;
  // State image 1 is the empty check box and image 2 the ticked one, as DrawCell reads them. This
  // comes before the caller's state, so a state image passed with LVIF_STATE replaces it.
  if ((lv.exStyle & LVS_EX_CHECKBOXES) != 0) row.state = INDEXTOSTATEIMAGEMASK(1);
  UINT state = 0;
  UINT mask = 0;
  if ((in->mask & LVIF_STATE) != 0) {
    mask = in->stateMask;
    state = in->state & mask;
    // Selection and focus go through the rules below; the rest is taken as given.
    const UINT kept = mask & ~static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED);
    // Only bits named in the caller's mask change; the others, such as the check box image set
    // above, stay.
    row.state = (row.state & ~kept) | (state & kept);
  }
  lv.rows.insert(lv.rows.begin() + at, std::move(row));
  lv.leftPress.Shifted(at);
  // Focus and mark follow their rows: with focus on row 2, an insert at 2 moves it to 3. A value
  // of -1 is below any valid position and stays as it is.
  if (lv.focusRow >= at) ++lv.focusRow;
  if (lv.mark >= at) ++lv.mark;
  NotifyRow(hwnd, lv, LVN_INSERTITEM, at);
  // Only bits to be switched on are passed, because a new row starts with neither selection nor
  // focus.
  const UINT rules = mask & state & (LVIS_SELECTED | LVIS_FOCUSED);
  if (rules != 0) SetRowState(hwnd, lv, at, rules, rules);
  RowsChanged(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return at;
}

// Brings focus and mark in line after one row has been erased, so it must run after the erase:
// RowsChanged counts the rows that are left. With row 3 gone, focus on 3 becomes -1, focus on 5
// becomes 4 and focus on 1 stays.
void AfterRemoval(HWND hwnd, ListView& lv, int row) {
  if (lv.focusRow == row) lv.focusRow = -1;
  if (lv.focusRow > row) --lv.focusRow;
  if (lv.mark == row) lv.mark = -1;
  if (lv.mark > row) --lv.mark;
  RowsChanged(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT DeleteRow(HWND hwnd, ListView& lv, int row) {
  if (!ValidRow(lv, row)) return FALSE;
  NotifyRow(hwnd, lv, LVN_DELETEITEM, row);
  // The notice runs the parent's code, which may itself remove rows, so the index is checked again
  // before the erase.
  if (!ValidRow(lv, row)) return FALSE;
  lv.rows.erase(lv.rows.begin() + row);
  lv.leftPress.Shifted(row);
  AfterRemoval(hwnd, lv, row);
  return TRUE;
}

// Sends the notices while the rows still exist, so that each one can carry its row's param, and
// then resets all that refers to a row: focus, mark and scroll position. Owner-data rows get no
// notice of their own.
LRESULT DeleteAll(HWND hwnd, ListView& lv) {
  // An answer of TRUE to LVN_DELETEALLITEMS spares the notice per row.
  const bool perRow = NotifyRow(hwnd, lv, LVN_DELETEALLITEMS, -1) == 0 && !OwnerData(hwnd);
  if (perRow) {
    for (int i = 0; i < RowCount(lv); ++i) NotifyRow(hwnd, lv, LVN_DELETEITEM, i);
  }
  lv.rows.clear();
  lv.leftPress.Lose();
  lv.focusRow = -1;
  lv.mark = -1;
  lv.top = 0;
  RowsChanged(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Changes the fields named in the mask. Param, image, indent and state belong to the whole row and
// are taken only with sub-item 0; text may go to any sub-item. An owner-data list keeps no text,
// so the text is passed over there.
LRESULT SetItem(HWND hwnd, ListView& lv, const LVITEMW* in) {
  if (in == nullptr || !ValidRow(lv, in->iItem) || in->iSubItem < 0) return FALSE;
  Row& row = lv.rows[static_cast<size_t>(in->iItem)];
  if ((in->mask & LVIF_TEXT) != 0 && !OwnerData(hwnd)) SetText(row, in->iSubItem, in->pszText);
  if (in->iSubItem == 0) {
    if ((in->mask & LVIF_PARAM) != 0) row.param = in->lParam;
    if ((in->mask & LVIF_IMAGE) != 0) row.image = in->iImage;
    if ((in->mask & LVIF_INDENT) != 0) row.indent = in->iIndent;
  }
  InvalidateRow(hwnd, lv, in->iItem);
  // State goes last, through SetRowState, whose outcome then becomes the answer to the whole call.
  if ((in->mask & LVIF_STATE) != 0 && in->iSubItem == 0) {
    return SetRowState(hwnd, lv, in->iItem, in->state, in->stateMask) ? TRUE : FALSE;
  }
  return TRUE;
}

// Fills only what the caller's mask asks for. Text comes through CellText, so callback and
// owner-data cells are fetched from the parent, and is cut to the caller's buffer. State is
// limited to the bits in stateMask.
LRESULT GetItem(HWND hwnd, const ListView& lv, LVITEMW* out) {
  if (out == nullptr || !ValidRow(lv, out->iItem)) return FALSE;
  const Row& row = lv.rows[static_cast<size_t>(out->iItem)];
  if ((out->mask & LVIF_TEXT) != 0)
    CopyOut(CellText(hwnd, lv, out->iItem, out->iSubItem), out->pszText, out->cchTextMax);
  if ((out->mask & LVIF_STATE) != 0) out->state = row.state & out->stateMask;
  if ((out->mask & LVIF_PARAM) != 0) out->lParam = row.param;
  if ((out->mask & LVIF_IMAGE) != 0) out->iImage = row.image;
  if ((out->mask & LVIF_INDENT) != 0) out->iIndent = row.indent;
  return TRUE;
}

// Walks from the row next to start until one has all wanted states. With no state flag, wanted is
// 0 and the very next row matches, which lets callers step through the list. Sort also uses this
// to find the focused row again.
LRESULT NextItem(const ListView& lv, int start, UINT flags) {
  // These LVNI_ flags have the same bit values as the matching LVIS_ states, so they can be tested
  // against a row's state directly.
  const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  const bool up = (flags & LVNI_ABOVE) != 0;
  const int step = up ? -1 : 1;
  // The start row itself is left out: 4 searches from 5 downwards, or from 3 with LVNI_ABOVE. A
  // start of -1 means from row 0; upwards it finds nothing.
  int i = start < 0 ? (up ? -1 : 0) : start + step;
  for (; i >= 0 && i < RowCount(lv); i += step) {
    UINT state = lv.rows[static_cast<size_t>(i)].state;
    if ((state & wanted) == wanted) return i;
  }
  return -1;
}

// Compares character by character without regard to case. LVFI_PARTIAL and LVFI_SUBSTRING both
// mean a match at the beginning: "rep" then finds "Report", while without either flag the lengths
// must be equal.
bool Matches(const std::wstring& text, const LVFINDINFOW& find) {
  if (find.psz == nullptr) return false;
  const std::wstring wanted = find.psz;
  const bool prefix = (find.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
  // This length check also keeps text[i] in range in the loop below.
  if (prefix ? text.size() < wanted.size() : text.size() != wanted.size()) return false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (std::towlower(text[i]) != std::towlower(wanted[i])) return false;
  }
  return true;
}

// Searches after start, so -1 begins at row 0. LVFI_PARAM compares the rows' data and takes
// precedence over text. The text search uses column text 0 through CellText, which can send a
// notice for each row it looks at.
LRESULT Find(HWND hwnd, const ListView& lv, int start, const LVFINDINFOW* find) {
  if (find == nullptr) return -1;
  const int count = RowCount(lv);
  const int first = start + 1;
  // With five rows and start 3, a plain search looks at row 4 only. With LVFI_WRAP it looks at 4,
  // 0, 1, 2, 3, so the start row comes last.
  const int span = (find->flags & LVFI_WRAP) != 0 ? count : count - std::max(0, first);
  for (int n = 0; n < span; ++n) {
    const int i = (std::max(0, first) + n) % std::max(1, count);
    if ((find->flags & LVFI_PARAM) != 0) {
      if (lv.rows[static_cast<size_t>(i)].param == find->lParam) return i;
    } else if (Matches(CellText(hwnd, lv, i, 0), *find)) {
      return i;
    }
  }
  return -1;
}

// LVM_SORTITEMS compares rows' data, LVM_SORTITEMSEX their indexes before the sort.
LRESULT Sort(HWND hwnd, ListView& lv, LPARAM sortParam, PFNLVCOMPARE compare, bool byIndex) {
  if (compare == nullptr || OwnerData(hwnd)) return FALSE;
  // Indexes are sorted instead of rows, so lv.rows keeps its old order while the caller's compare
  // function runs. LVM_SORTITEMSEX depends on this, since its callback looks rows up by their old
  // index.
  std::vector<int> order(lv.rows.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort leaves rows that compare equal in the order they had.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const LPARAM x = byIndex ? a : lv.rows[static_cast<size_t>(a)].param;
    const LPARAM y = byIndex ? b : lv.rows[static_cast<size_t>(b)].param;
    return compare(x, y, sortParam) < 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(order.size());
  for (int i : order) sorted.push_back(std::move(lv.rows[static_cast<size_t>(i)]));
  lv.rows = std::move(sorted);
  lv.leftPress.Lose();
  // The focus bit travels inside the row's state, so the new focus index is found by searching for
  // it.
  lv.focusRow = NextItem(lv, -1, LVNI_FOCUSED);
  // order[new] holds the old index, so the place where the old mark stands in it is the new mark:
  // with order 2, 0, 1 a mark of 0 becomes 1.
  if (lv.mark >= 0)
    lv.mark = static_cast<int>(std::find(order.begin(), order.end(), lv.mark) - order.begin());
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Keeps lv.columns and the header's items paired by index. The header is asked first, and if it
// refuses, the column list is left untouched. An index past the end appends; without LVCF_SUBITEM
// the column shows the sub-item of its own final position.
LRESULT InsertColumn(HWND hwnd, ListView& lv, int at, const LVCOLUMNW* in) {
  if (in == nullptr || at < 0) return -1;
  at = std::min(at, static_cast<int>(lv.columns.size()));
  HDITEMW item{};
  item.mask = HDI_FORMAT | HDI_WIDTH;
  Column column;
  column.subItem = (in->mask & LVCF_SUBITEM) != 0 ? in->iSubItem : at;
  if ((in->mask & LVCF_FMT) != 0) column.format = in->fmt & LVCFMT_JUSTIFYMASK;
  // The left, right and center values are the same for LVCFMT_ and HDF_, so the format can be
  // merged in unchanged.
  item.fmt = HDF_STRING | column.format;
  item.cxy = (in->mask & LVCF_WIDTH) != 0 ? in->cx : 0;
  if ((in->mask & LVCF_TEXT) != 0) {
    item.mask |= HDI_TEXT;
    item.pszText = in->pszText;
  }
  if (Header_InsertItem(lv.header, at, &item) < 0) return -1;
  lv.columns.insert(lv.columns.begin() + at, column);
  Layout(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return at;
}

// Changes only what the mask names. Sub-item and format are kept in the Column, while width and
// text are kept by the header alone; format goes to both, so that heading and cells line up the
// same way.
LRESULT SetColumn(HWND hwnd, ListView& lv, int at, const LVCOLUMNW* in) {
  if (in == nullptr || at < 0 || at >= static_cast<int>(lv.columns.size())) return FALSE;
  Column& column = lv.columns[static_cast<size_t>(at)];
  HDITEMW item{};
  if ((in->mask & LVCF_SUBITEM) != 0) column.subItem = in->iSubItem;
  if ((in->mask & LVCF_FMT) != 0) {
    column.format = in->fmt & LVCFMT_JUSTIFYMASK;
    item.mask |= HDI_FORMAT;
    item.fmt = HDF_STRING | column.format;
  }
  if ((in->mask & LVCF_WIDTH) != 0) {
    item.mask |= HDI_WIDTH;
    item.cxy = in->cx;
  }
  if ((in->mask & LVCF_TEXT) != 0) {
    item.mask |= HDI_TEXT;
    item.pszText = in->pszText;
  }
  Header_SetItem(lv.header, at, &item);
  Layout(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT GetColumn(const ListView& lv, int at, LVCOLUMNW* out) {
  if (out == nullptr || at < 0 || at >= static_cast<int>(lv.columns.size())) return FALSE;
  const Column& column = lv.columns[static_cast<size_t>(at)];
  HDITEMW item{};
  // Width and order are read from the header, which holds the current values; lv.columns has no
  // copy of them.
  item.mask = HDI_WIDTH | HDI_ORDER;
  if ((out->mask & LVCF_TEXT) != 0) {
    item.mask |= HDI_TEXT;
    item.pszText = out->pszText;
    item.cchTextMax = out->cchTextMax;
  }
  Header_GetItem(lv.header, at, &item);
  if ((out->mask & LVCF_FMT) != 0) out->fmt = column.format;
  if ((out->mask & LVCF_WIDTH) != 0) out->cx = item.cxy;
  if ((out->mask & LVCF_SUBITEM) != 0) out->iSubItem = column.subItem;
  if ((out->mask & LVCF_ORDER) != 0) out->iOrder = item.iOrder;
  return TRUE;
}

// Takes a width in pixels or one of the two negative LVSCW_ values, which are turned into a
// measured width first. Any other negative width is refused.
LRESULT SetColumnWidth(HWND hwnd, ListView& lv, int at, int width) {
  const int count = static_cast<int>(lv.columns.size());
  if (at < 0 || at >= count) return FALSE;
  if (width == LVSCW_AUTOSIZE) width = AutoWidth(hwnd, lv, at, false);
  if (width == LVSCW_AUTOSIZE_USEHEADER) {
    width = AutoWidth(hwnd, lv, at, true);
    if (at == count - 1) {
      // The last column fills what is left of the client area.
      RECT client{};
      ::GetClientRect(hwnd, &client);
      width = std::max(width, static_cast<int>(client.right) - ColumnLeft(lv, at));
    }
  }
  if (width < 0) return FALSE;
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = width;
  Header_SetItem(lv.header, at, &item);
  Layout(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// Removes the header item and the Column at the same index, as the two lists must stay in step,
// then lays out for the smaller total width.
LRESULT DeleteColumn(HWND hwnd, ListView& lv, int at) {
  if (at < 0 || at >= static_cast<int>(lv.columns.size())) return FALSE;
  Header_DeleteItem(lv.header, at);
  lv.columns.erase(lv.columns.begin() + at);
  Layout(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// In an owner-data list the rows hold state only, and their number is set here. Rows that remain
// keep their state; focus or mark beyond the new end is dropped, so with count 5 a focus on row 5
// becomes -1.
LRESULT SetCount(HWND hwnd, ListView& lv, int count) {
  if (count < 0) return FALSE;
  if (!OwnerData(hwnd)) return TRUE;  // a hint for the storage only
  lv.rows.resize(static_cast<size_t>(count));
  lv.leftPress.Lose();  // the owner's rows may stand anywhere now
  if (lv.focusRow >= count) lv.focusRow = -1;
  if (lv.mark >= count) lv.mark = -1;
  RowsChanged(hwnd, lv);
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

}  // namespace

// Measures each row of the column in the list's font. Texts supplied by the parent cost one notice
// per row, so this is slow on long lists. The column index must be valid; SetColumnWidth checks it
// before calling.
int AutoWidth(HWND hwnd, const ListView& lv, int column, bool useHeader) {
  const int subItem = lv.columns[static_cast<size_t>(column)].subItem;
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = ::SelectObject(dc, ThemeListFont(lv.font));
  auto measure = [dc](const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  int width = 0;
  for (int i = 0; i < RowCount(lv); ++i) width = std::max(width, measure(CellText(hwnd, lv, i, subItem)));
  // Room for the check box: CheckBoxRect ends 16 pixels into the cell, and DrawCell starts the
  // content 2 pixels after that.
  if (column == 0 && (lv.exStyle & LVS_EX_CHECKBOXES) != 0) width += 18;
  if (useHeader) {
    wchar_t text[260] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    Header_GetItem(lv.header, column, &item);
    width = std::max(width, measure(text));
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return width + kTextPadding;
}

// For most messages wParam is a row or column index, and the narrowing to int brings back negative
// values such as the -1 that starts a search. The sort messages instead carry the caller's own
// value there and the compare function in lParam.
LRESULT ItemMessage(HWND hwnd, ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  const int index = static_cast<int>(wParam);
  switch (msg) {
    case LVM_GETITEMCOUNT: return RowCount(lv);
    case LVM_SETITEMCOUNT: return SetCount(hwnd, lv, index);
    case LVM_INSERTITEMW: return InsertRow(hwnd, lv, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM: return DeleteRow(hwnd, lv, index);
    case LVM_DELETEALLITEMS: return DeleteAll(hwnd, lv);
    case LVM_SETITEMW: return SetItem(hwnd, lv, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMW: return GetItem(hwnd, lv, reinterpret_cast<LVITEMW*>(lParam));
    // The row comes from wParam; iItem in the structure is not read.
    case LVM_SETITEMTEXTW: {
      auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (in == nullptr || !ValidRow(lv, index) || in->iSubItem < 0 || OwnerData(hwnd)) return FALSE;
      SetText(lv.rows[static_cast<size_t>(index)], in->iSubItem, in->pszText);
      InvalidateRow(hwnd, lv, index);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      if (out == nullptr || !ValidRow(lv, index)) return 0;
      return CopyOut(CellText(hwnd, lv, index, out->iSubItem), out->pszText, out->cchTextMax);
    }
    // The index is passed on unchecked, because -1 is a legal value for this message and stands
    // for all rows.
    case LVM_SETITEMSTATE: {
      auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (in == nullptr) return FALSE;
      return SetRowState(hwnd, lv, index, in->state, in->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE:
      return ValidRow(lv, index) ? static_cast<LRESULT>(lv.rows[static_cast<size_t>(index)].state & lParam)
                                 : 0;
    case LVM_GETNEXTITEM: return NextItem(lv, index, LOWORD(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(lv.rows.begin(), lv.rows.end(),
                           [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK: return lv.mark;
    case LVM_SETSELECTIONMARK: {
      const int old = lv.mark;
      // An index past the last row clears the mark. The answer is the mark before the change.
      lv.mark = static_cast<int>(lParam) < RowCount(lv) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case LVM_SORTITEMS:
      return Sort(hwnd, lv, static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam), false);
    case LVM_SORTITEMSEX:
      return Sort(hwnd, lv, static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam), true);
    case LVM_FINDITEMW: return Find(hwnd, lv, index, reinterpret_cast<const LVFINDINFOW*>(lParam));
    case LVM_INSERTCOLUMNW: return InsertColumn(hwnd, lv, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: return SetColumn(hwnd, lv, index, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNW: return GetColumn(lv, index, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(hwnd, lv, index);
    case LVM_SETCOLUMNWIDTH:
      // The width is the low word, read as signed: 0xFFFE becomes -2, which is
      // LVSCW_AUTOSIZE_USEHEADER. Without the cast to short it would be taken as 65534 pixels.
      return SetColumnWidth(hwnd, lv, index, static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < static_cast<int>(lv.columns.size()) ? ColumnWidth(lv, index) : 0;
    default: *handled = false; return 0;
  }
}

}  // namespace ui::controls::list_view
