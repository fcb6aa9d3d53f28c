#include "cashier/order/order_product_grid.h"

#include "data/records/order_product.h"

// PLACEHOLDER bodies: the grid.
IMPLEMENT_DYNCREATE(COrderProductGrid, CGridCtrl)

BEGIN_MESSAGE_MAP(COrderProductGrid, CGridCtrl)
END_MESSAGE_MAP()

COrderProduct* COrderProductGrid::GetRowLine(int nRow) const {
  return IsValid(nRow, 0) ? reinterpret_cast<COrderProduct*>(GetItemData(nRow, 0)) : nullptr;
}
void COrderProductGrid::OnRButtonUp(UINT nFlags, CPoint point) { CGridCtrl::OnRButtonUp(nFlags, point); }
