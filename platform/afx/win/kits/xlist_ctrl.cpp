/*
 * Keeps a table of cell colours in step with the rows of a list view and paints from it.
 * WindowProc lets the control act on an insert or a delete first, then makes the same change in
 * m_rowColors; Sort does this for a reordering. The setters fill the table, and OnCustomDraw reads
 * it back through GetItemColors while the control paints. Entry i of the table must always belong
 * to row i, so a new way of moving rows needs its own case in WindowProc.
 */
#include "platform/afx/win/kits/xlist_ctrl.h"

#include <cstdint>
#include <utility>

IMPLEMENT_DYNCREATE(CXListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

int CXListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, COLORREF crText, COLORREF crBackground) {
  const int row = CListCtrl::InsertItem(nItem, lpszItem);
  // The base call has already gone through WindowProc, which made the row's empty table entry, so
  // this lookup finds it. The control may choose another index than nItem, hence row.
  if (row >= 0) SetItemColors(row, 0, crText, crBackground);
  return row;
}

BOOL CXListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText, COLORREF crText,
                             COLORREF crBackground) {
  // A text the control refuses leaves the cell's old colours untouched.
  if (!CListCtrl::SetItemText(nItem, nSubItem, lpszText)) return FALSE;
  return SetItemColors(nItem, nSubItem, crText, crBackground);
}

BOOL CXListCtrl::SetItemColors(int nItem, int nSubItem, COLORREF crText, COLORREF crBackground) {
  if (nItem < 0 || nSubItem < 0 || static_cast<size_t>(nItem) >= m_rowColors.size()) return FALSE;
  RowColors& row = m_rowColors[static_cast<size_t>(nItem)];
  // Cells are made on demand: colouring sub-item 3 of a row that holds one entry grows it to four,
  // and sub-items 1 and 2 get default colours.
  if (row.size() <= static_cast<size_t>(nSubItem)) row.resize(static_cast<size_t>(nSubItem) + 1);
  row[static_cast<size_t>(nSubItem)] = CellColors{crText, crBackground};
  Update(nItem);
  return TRUE;
}

BOOL CXListCtrl::GetItemColors(int nItem, int nSubItem, COLORREF& crText, COLORREF& crBackground) const {
  // Set before the range check, so a caller that ignores a FALSE answer, as OnCustomDraw does,
  // still reads defaults.
  crText = crBackground = kDefaultColor;
  if (nItem < 0 || nSubItem < 0 || static_cast<size_t>(nItem) >= m_rowColors.size()) return FALSE;
  const RowColors& row = m_rowColors[static_cast<size_t>(nItem)];
  if (static_cast<size_t>(nSubItem) < row.size()) {
    crText = row[static_cast<size_t>(nSubItem)].text;
    crBackground = row[static_cast<size_t>(nSubItem)].background;
  }
  return TRUE;
}

LRESULT CXListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LVM_INSERTITEMW: {
      const LRESULT row = CListCtrl::WindowProc(message, wParam, lParam);
      // Uses the index the control returned: asking for row 99 in a list of three yields 3, which
      // equals the size and appends.
      if (row >= 0 && static_cast<size_t>(row) <= m_rowColors.size()) {
        m_rowColors.insert(m_rowColors.begin() + row, RowColors{});
      }
      return row;
    }
    case LVM_DELETEITEM: {
      const LRESULT deleted = CListCtrl::WindowProc(message, wParam, lParam);
      const auto row = static_cast<size_t>(wParam);
      // A refused delete must leave the table alone, or the later rows would take their
      // neighbours' colours.
      if (deleted && row < m_rowColors.size())
        m_rowColors.erase(m_rowColors.begin() + static_cast<long>(row));
      return deleted;
    }
    case LVM_DELETEALLITEMS: {
      const LRESULT deleted = CListCtrl::WindowProc(message, wParam, lParam);
      if (deleted) m_rowColors.clear();
      return deleted;
    }
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX: return Sort(message, wParam, lParam);
    case WM_NCDESTROY: m_rowColors.clear(); break;
    default: break;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

namespace {

// While the list sorts, each row's data is its index before the sort, so
// the order it ends in tells where every row's colours go.
struct SortContext {
  PFNLVCOMPARE compare;
  LPARAM param;
  const std::vector<LPARAM>* data;
};

// Turns the tags a and b back into the rows' real data, so the caller's function sees the values
// it expects.
int CALLBACK CompareByOriginalData(LPARAM a, LPARAM b, LPARAM context) {
  const auto* sort = reinterpret_cast<const SortContext*>(context);
  return sort->compare((*sort->data)[static_cast<size_t>(a)], (*sort->data)[static_cast<size_t>(b)],
                       sort->param);
}

}  // namespace

LRESULT CXListCtrl::Sort(UINT message, WPARAM wParam, LPARAM lParam) {
  auto* compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
  const int count = GetItemCount();
  // With a table that does not match the rows, the sort runs plainly and colours stay at their
  // positions.
  if (compare == nullptr || static_cast<size_t>(count) != m_rowColors.size()) {
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
  std::vector<LPARAM> data(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    data[static_cast<size_t>(i)] = static_cast<LPARAM>(GetItemData(i));
    SetItemData(i, static_cast<DWORD_PTR>(i));
  }
  // May live on the stack, because the sort message returns only when the sort is over.
  SortContext context{compare, static_cast<LPARAM>(wParam), &data};
  // LVM_SORTITEMSEX hands the compare function row indexes, which the tags do not change.
  const LRESULT sorted = message == LVM_SORTITEMS
                             ? CListCtrl::WindowProc(message, reinterpret_cast<WPARAM>(&context),
                                                     reinterpret_cast<LPARAM>(&CompareByOriginalData))
                             : CListCtrl::WindowProc(message, wParam, lParam);
  std::vector<RowColors> colors(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The tag must be read before the next line restores the real data. With data 50, 10, 30
    // sorted upwards the tags end as 1, 2, 0, so row 0 takes back data[1], which is 10, and old
    // row 1's colours.
    const auto from = static_cast<size_t>(GetItemData(i));
    SetItemData(i, static_cast<DWORD_PTR>(data[from]));
    colors[static_cast<size_t>(i)] = std::move(m_rowColors[from]);
  }
  m_rowColors = std::move(colors);
  return sorted;
}

void CXListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  switch (draw->nmcd.dwDrawStage) {
    // Each stage has to ask for the next one; without these two answers the sub-item stage never
    // arrives.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      COLORREF text = kDefaultColor;
      COLORREF background = kDefaultColor;
      GetItemColors(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem, text, background);
      if (text != kDefaultColor) draw->clrText = text;
      if (background != kDefaultColor) draw->clrTextBk = background;
      *pResult = CDRF_DODEFAULT;
      return;
    }
    default: *pResult = CDRF_DODEFAULT; return;
  }
}
