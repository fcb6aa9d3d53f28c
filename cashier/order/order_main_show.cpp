#include "cashier/order/dlg_order_main.h"

// PLACEHOLDER bodies: what is shown.
void CDlgOrderMain::ShowCurrentProduct(COrderProduct*) {}
void CDlgOrderMain::ShowNoCurrentProduct() {}
void CDlgOrderMain::ShowOrderInfo() {}
void CDlgOrderMain::ShowSums() {}
void CDlgOrderMain::ShowTouchPanel() {}
void CDlgOrderMain::ShowLineList() {}
void CDlgOrderMain::SetupGrid() {}
void CDlgOrderMain::InsertGridRow(COrderProduct*) {}
void CDlgOrderMain::UpdateGridRow(int) {}
void CDlgOrderMain::DeleteGridRow(COrderProduct*) {}
void CDlgOrderMain::DeleteAllGridRows() {}
void CDlgOrderMain::SyncGridRows() {}
