#include "operations/room_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "operations/room_log.h"

IMPLEMENT_DYNCREATE(CRoomManager, CManager)

namespace {

std::atomic<CRoomManager*> g_instance{nullptr};

}  // namespace

CRoomManager::CRoomManager() {
  g_instance.store(this, std::memory_order_release);
  ITableBook::Set(this);
}

CRoomManager::~CRoomManager() {
  if (ITableBook::Get() == this) ITableBook::Set(nullptr);
  CRoomManager* self = this;
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CRoomManager* CRoomManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CRoomManager::Initialize() {
  ROOM_SCOPE_LOG(log, "CRoomManager::Initialize", L"");
  return CManager::Initialize();
}

// The thread has no matrix, so it dispatches nothing; the table operations
// run on their callers' threads whether or not the manager is started.
DWORD CRoomManager::Startup() {
  const DWORD ret = StartEventThread();
  if (ret != RESULT_OK) return ret;
  return CManager::Startup();
}

void CRoomManager::Shutdown() { CManager::Shutdown(); }

void CRoomManager::Cleanup() {
  ROOM_SCOPE_LOG(log, "CRoomManager::Cleanup", L"");
  CManager::Cleanup();
}
