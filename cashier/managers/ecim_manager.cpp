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

// PLACEHOLDER: the life cycle with the client and the state machine.
DWORD CEcimManager::Initialize() { return CManager::Initialize(); }
DWORD CEcimManager::Startup() { return CManager::Startup(); }
void CEcimManager::Shutdown() { CManager::Shutdown(); }
void CEcimManager::Cleanup() { CManager::Cleanup(); }
CMatrix* CEcimManager::GetMatrix() { return nullptr; }

// The password is never logged.
DWORD CEcimManager::Login(LPCWSTR lpszAccount, LPCWSTR) {
  __LogOutputA('i', kClass, this, "CEcimManager::Login", __LINE__, L"PLACEHOLDER account=%s",
               lpszAccount ? lpszAccount : L"");
  return 0;
}

DWORD CEcimManager::Logout() { return 0; }

void CEcimManager::SetUserOffline() {}

CUser CEcimManager::GetChatUser() const {
  std::lock_guard<std::mutex> lock(m_userMutex);
  return m_chatUser;
}

void CEcimManager::SetChatUser(const CUser& user) {
  std::lock_guard<std::mutex> lock(m_userMutex);
  m_chatUser = user;
}
