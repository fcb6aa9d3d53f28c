#include "cashier/managers/ecim_manager.h"

#include <atomic>

#include "foundation/log/log_sink.h"

namespace {
std::atomic<CEcimManager*> g_instance{nullptr};
constexpr wchar_t kClass[] = L"CEcimManager";
}  // namespace

IMPLEMENT_DYNCREATE(CEcimManager, CManager)

CEcimManager::CEcimManager() { g_instance.store(this); }

CEcimManager::~CEcimManager() {
  CEcimManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

CEcimManager* CEcimManager::GetInstance() { return g_instance.load(); }

// The password is never logged.
DWORD CEcimManager::Login(LPCWSTR lpszAccount, LPCWSTR) {
  __LogOutputA('i', kClass, this, "CEcimManager::Login", __LINE__,
               L"no message server yet,chat user offline:account=%s", lpszAccount ? lpszAccount : L"");
  return 0;
}

DWORD CEcimManager::Logout() {
  __LogOutputA('i', kClass, this, "CEcimManager::Logout", __LINE__, L"chat user offline");
  return 0;
}
