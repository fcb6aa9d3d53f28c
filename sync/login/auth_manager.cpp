/*
 * Runs the two password log-ins as sync tasks. Each static call builds its task as a local object
 * and passes it to PelkRunSyncCall with the caller's wait mode, error text and notifier. The
 * employee call needs a current business id first, while the business call goes straight to its
 * task. The instance pointer plays no part in either.
 */
#include "sync/login/auth_manager.h"

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "sync/calls/service_call.h"
#include "sync/calls/sync_log.h"
#include "sync/login/login_tasks.h"

IMPLEMENT_DYNCREATE(CAuthManager, CManager)

namespace {

std::atomic<CAuthManager*> g_instance{nullptr};

}  // namespace

CAuthManager::CAuthManager() { g_instance.store(this, std::memory_order_release); }

CAuthManager::~CAuthManager() {
  CAuthManager* self = this;
  // Clears the pointer only while it still names this object: if A is made, then B, destroying A
  // leaves B published.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CAuthManager* CAuthManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CAuthManager::PasswordAuth(LPCWSTR user, LPCWSTR password, int wait, CString& error,
                                 const CTransferNotify* notify) {
  const UINT bid = PelkCurrentBusinessId();
  if (bid == 0) {
    SYNC_STATIC_LOG('e', L"CAuthManager", "CAuthManager::PasswordAuth", L"invalid bid");
    return RESULT_INVALID_PARAM;
  }
  CAuthTask task(bid, user, password);
  return PelkRunSyncCall(task, wait, error, notify, L"password auth");
}

DWORD CAuthManager::BizPasswordAuth(LPCWSTR user, LPCWSTR password, int wait, CString& error,
                                    const CTransferNotify* notify) {
  CBizAuthTask task(user, password);
  return PelkRunSyncCall(task, wait, error, notify, L"business password auth");
}
