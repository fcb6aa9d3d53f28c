#include "cashier/order/order_product_grid.h"

#include <cwchar>

#include "data/records/order_product.h"
#include "platform/ui/theme.h"

IMPLEMENT_DYNCREATE(COrderProductGrid, CGridCtrl)

BEGIN_MESSAGE_MAP(COrderProductGrid, CGridCtrl)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

COrderProduct* COrderProductGrid::GetRowLine(int nRow) const {
  return IsValid(nRow, 0) ? reinterpret_cast<COrderProduct*>(GetItemData(nRow, 0)) : nullptr;
}

void COrderProductGrid::WidenToHold(int nCol, LPCWSTR text) {
  const int current = GetColumnWidth(nCol);
  if (current < 0 || text == nullptr) return;
  // The font the grid draws its cells in.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, ui::ThemeListFont(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))));
  SIZE extent{};
  ::GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &extent);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // Both margins, and the grid line the cell owns at its right.
  const int needed = extent.cx + 2 * static_cast<int>(GetDefaultCell(FALSE, FALSE)->GetMargin()) + 2;
  if (needed > current) SetColumnWidth(nCol, needed);
}

void COrderProductGrid::OnRButtonUp(UINT nFlags, CPoint point) {
  CGridCtrl::OnRButtonUp(nFlags, point);
  const CCellID cell = GetCellFromPt(point);
  // Header cells are not selectable: a right click there changes nothing.
  if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) return;
  if (!IsCellSelected(cell)) {
    ResetSelectedRange();
    SetFocusCell(-1, -1);
    SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
  }
  SetFocusCell(cell);
}

// Rows carry their lines; after a sort every line learns its new row.
void COrderProductGrid::OnFixedRowClick(CCellID& cell) {
  CGridCtrl::OnFixedRowClick(cell);
  for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
    if (COrderProduct* line = GetRowLine(row)) line->viewRow = row;
}
