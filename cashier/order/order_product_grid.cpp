#include "cashier/order/order_product_grid.h"

#include "data/records/order_product.h"

IMPLEMENT_DYNCREATE(COrderProductGrid, CGridCtrl)

BEGIN_MESSAGE_MAP(COrderProductGrid, CGridCtrl)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

COrderProduct* COrderProductGrid::GetRowLine(int nRow) const {
  return IsValid(nRow, 0) ? reinterpret_cast<COrderProduct*>(GetItemData(nRow, 0)) : nullptr;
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
