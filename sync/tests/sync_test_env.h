// A program folder with SQLite, the event and transfer managers, the runtime
// context and a started sync manager whose base address is the fake cloud
// (started once for the whole program, its routes and record cleared here).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/business.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "operations/order_manager.h"
#include "platform/win/thread.h"
#include "sync/manager/sync_manager.h"
#include "sync/tests/cloud_auth.h"
#include "transfer/tests/servers.h"
#include "transfer/tests/transfer_test_env.h"

namespace pelk::synctest {

class SyncEnv {
 public:
  explicit SyncEnv(pelk::datatest::Backend backend = pelk::datatest::kSqlite);
  ~SyncEnv();

  pelk::transfertest::TransferEnv& Transfer() { return transfer_; }
  CDataManager& Data() { return transfer_.Data(); }
  CSyncManager& Sync() { return *sync_; }
  CloudAuth& Auth() { return *auth_; }
  pelk::testing::FakeCloud& Cloud() { return pelk::transfertest::Cloud(); }

  // A user row with a cloud account (of business 1 unless told); returns its id.
  UINT AddUser(const wchar_t* name, const wchar_t* accessPwd, const wchar_t* token, int expired, UINT bid = 1,
               const wchar_t* guid = L"");
  CUser User(UINT id);
  std::vector<CUser> Users();
  std::vector<CBusiness> Businesses();
  // The password this till's credential store keeps for a row ("" when none).
  static CString StoredBusinessPassword(UINT bid);
  static CString StoredUserPassword(UINT uid);
  // A business row made the runtime's current business; returns its id.
  UINT AddCurrentBusiness(const wchar_t* name, UINT uid);
  // Log lines since the last call.
  std::vector<std::wstring> TakeLog() { return transfer_.DataEnv().TakeLog(); }
  // Waits until the transfer manager holds no task (deletions are posted).
  bool WaitNoTasks(int ms);

 private:
  pelk::transfertest::TransferEnv transfer_;
  std::unique_ptr<CRuntimeManager> runtime_;
  std::unique_ptr<COrderManager> orders_;
  std::unique_ptr<CSyncManager> sync_;
  std::unique_ptr<CloudAuth> auth_;
};

// Polls until the condition holds or ms pass.
template <class F>
bool WaitFor(F condition, int ms) {
  for (int waited = 0;; waited += 10) {
    if (condition()) return true;
    if (waited >= ms) return false;
    Sleep(10);
  }
}

}  // namespace pelk::synctest
