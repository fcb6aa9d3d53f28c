#include "cashier/managers/notify_manager.h"

#include <atomic>

#include "foundation/log/log_sink.h"

namespace {
std::atomic<CNotifyManager*> g_instance{nullptr};
constexpr wchar_t kClass[] = L"CNotifyManager";
}  // namespace

IMPLEMENT_DYNCREATE(CNotifyManager, CManager)

CNotifyManager::CNotifyManager() { g_instance.store(this); }

CNotifyManager::~CNotifyManager() {
  CNotifyManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

CNotifyManager* CNotifyManager::GetInstance() { return g_instance.load(); }

DWORD CNotifyManager::CreateTray() {
  __LogOutputA('i', kClass, this, "CNotifyManager::CreateTray", __LINE__, L"no tray yet");
  return 0;
}

DWORD CNotifyManager::AddMsgNotify(const COrder&) {
  __LogOutputA('i', kClass, this, "CNotifyManager::AddMsgNotify", __LINE__, L"no notice shown yet");
  return 0;
}
