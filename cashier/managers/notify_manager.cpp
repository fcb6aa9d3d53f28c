// PLACEHOLDER: replaced by the manager's implementation.
#include "cashier/managers/notify_manager.h"

IMPLEMENT_DYNCREATE(CNotifyManager, CManager)

CNotifyManager::CNotifyManager() = default;
CNotifyManager::~CNotifyManager() = default;
CNotifyManager* CNotifyManager::GetInstance() { return nullptr; }
DWORD CNotifyManager::CreateTray() { return 0; }
DWORD CNotifyManager::AddMsgNotify(const COrder&) { return 0; }
