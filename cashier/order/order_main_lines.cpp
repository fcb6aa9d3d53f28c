#include "cashier/order/dlg_order_main.h"

// PLACEHOLDER bodies: the lines.
void CDlgOrderMain::PromptAddOrderProduct(UINT, int) {}
DWORD CDlgOrderMain::InsertOrderProduct(COrderProduct&) { return 0; }
DWORD CDlgOrderMain::ChangeProductCount(COrderProduct*, int) { return 0; }
DWORD CDlgOrderMain::PromptChangeOrderProduct(COrderProduct*) { return 0; }
DWORD CDlgOrderMain::RemoveOrderProduct(COrderProduct*, int) { return 0; }
DWORD CDlgOrderMain::InsertSubOrderProduct(COrderProduct*, LONG_PTR) { return 0; }
