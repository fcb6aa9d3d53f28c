#include "cashier/managers/notify_manager.h"

#include "cashier/managers/instance_slot.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CNotifyManager> g_instance;
constexpr wchar_t kClass[] = L"CNotifyManager";
}  // namespace

IMPLEMENT_DYNCREATE(CNotifyManager, CManager)

CNotifyManager::CNotifyManager() { g_instance.Enter(this); }

CNotifyManager::~CNotifyManager() { g_instance.Leave(this); }

CNotifyManager* CNotifyManager::GetInstance() { return g_instance.Get(); }

DWORD CNotifyManager::CreateTray() {
  __LogOutputA('i', kClass, this, "CNotifyManager::CreateTray", __LINE__, L"no tray yet");
  return 0;
}

DWORD CNotifyManager::AddMsgNotify(const COrder&) {
  __LogOutputA('i', kClass, this, "CNotifyManager::AddMsgNotify", __LINE__, L"no notice shown yet");
  return 0;
}
