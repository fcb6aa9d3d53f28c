#include "cashier/managers/order_manager.h"

// PLACEHOLDER: downloads and their ends.
DWORD CMyOrderManager::OnMtxDownloadOnlineOrder(UINT) { return 0; }
DWORD CMyOrderManager::OnMtxEndDownloadOnlineOrder(UINT, DWORD) { return 0; }
DWORD CMyOrderManager::LowerStockOfOrder(UINT) { return 0; }
