#include "cashier/managers/ecim_manager.h"

#include "cashier/managers/instance_slot.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CEcimManager> g_instance;
constexpr wchar_t kClass[] = L"CEcimManager";
}  // namespace

IMPLEMENT_DYNCREATE(CEcimManager, CManager)

CEcimManager::CEcimManager() { g_instance.Enter(this); }

CEcimManager::~CEcimManager() { g_instance.Leave(this); }

CEcimManager* CEcimManager::GetInstance() { return g_instance.Get(); }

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
