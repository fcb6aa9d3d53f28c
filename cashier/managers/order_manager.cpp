// PLACEHOLDER: replaced by the manager's implementation.
#include "cashier/managers/order_manager.h"

IMPLEMENT_DYNCREATE(CMyOrderManager, CManager)

CMyOrderManager::CMyOrderManager() = default;
CMyOrderManager::~CMyOrderManager() = default;
CMyOrderManager* CMyOrderManager::GetInstance() { return nullptr; }
DWORD CMyOrderManager::NotifyRecvOnlineOrder(LPCWSTR) { return 0; }
