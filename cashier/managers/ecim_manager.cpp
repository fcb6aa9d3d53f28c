// PLACEHOLDER: replaced by the manager's implementation.
#include "cashier/managers/ecim_manager.h"

IMPLEMENT_DYNCREATE(CEcimManager, CManager)

CEcimManager::CEcimManager() = default;
CEcimManager::~CEcimManager() = default;
CEcimManager* CEcimManager::GetInstance() { return nullptr; }
DWORD CEcimManager::Login(LPCWSTR, LPCWSTR) { return 0; }
DWORD CEcimManager::Logout() { return 0; }
