/*
 * Keeps one started till with a logged-in business for the sync view's tests, and lets a test hold
 * a cloud route at a chosen moment. Get builds the till on first use, and a global test
 * environment calls End after the last test. HeldCloudRoute installs a handler that blocks the
 * calling thread until Release, so a test can look at the view while a call is under way.
 */
#include "cashier/tests/support/syncview_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>

#include "cashier/main/view_table.h"
#include "cashier/syncview/dlg_sync_main.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/settings.h"
#include "sync/login/auth_manager.h"
#include "sync/manager/sync_manager.h"

namespace cashier::tilltest {

namespace {

SyncViewEnv* g_env = nullptr;

// Ends the shared till after the last test, before the program's statics go.
class SyncViewEnvEnding : public ::testing::Environment {
 public:
  void TearDown() override { SyncViewEnv::End(); }
};
// Registered during static initialisation, before the tests run; the framework owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_ending =
    ::testing::AddGlobalTestEnvironment(new SyncViewEnvEnding);

}  // namespace

SyncViewEnv& SyncViewEnv::Get() {
  if (g_env == nullptr) g_env = new SyncViewEnv();
  return *g_env;
}

void SyncViewEnv::End() {
  delete g_env;
  g_env = nullptr;
}

SyncViewEnv::SyncViewEnv() {
  SetViewClass(VIEW_SYNC, RUNTIME_CLASS(CDlgSyncMain));
  // The shop's routes must be served before the log-in below, which calls the cloud.
  ServeShop();
  if (till_.Start() != 0) {
    ADD_FAILURE() << "the till did not start";
    return;
  }
  // No business user yet: the log-in below makes it, with the token.
  w_.bid = till_.AddBusiness(L"demo", L"演示餐厅", 0);
  till_.MarkSynced(w_.bid);
  w_.sid = till_.AddStation(w_.bid, L"front", L"前台");
  w_.cid = till_.AddCashier(w_.bid, w_.sid, L"till-1", true, [](CCashier& cashier) {
    cashier.cMainStock = 1;
    cashier.cAutoSync = 0;
    cashier.cSyncOnLogout = 0;
  });
  w_.uid = till_.AddEmployee(w_.bid, L"clerk", L"E01", L"1234");
  CString error;
  const pelk::testing::DemoAccount account = Shop().BusinessAccount();
  const DWORD auth = CAuthManager::BizPasswordAuth(CString(account.username.c_str()),
                                                   CString(account.password.c_str()), 1, error, nullptr);
  EXPECT_EQ(auth, 0u) << error.GetString();
  EXPECT_EQ(Data().SetSettingLong(&w_.bid, SETTING_SYNC_RETRY_COUNT, 1), 0u);
  EXPECT_EQ(Data().SetSettingLong(&w_.bid, SETTING_SYNC_RETRY_INTERVAL, 86400), 0u);
  // The settings are loaded after the retry values are stored, so that the sync manager picks
  // those up.
  CSyncManager* sync = CSyncManager::GetInstance();
  ready_ = auth == 0 && sync != nullptr && sync->LoadSyncSettings() == 0 && w_.cid != 0 && w_.uid != 0 &&
           !::testing::Test::HasFailure();
}

SyncViewEnv::~SyncViewEnv() {
  till_.Stop();
  SetViewClass(VIEW_SYNC, nullptr);
}

// Shared by the holder and the route's handler, so the handler can still run after the holder is
// gone. Each promise is declared before the future made from it, because members are initialised
// in that order. The once flags are needed since setting a promise twice throws.
struct HeldCloudRoute::State {
  std::promise<void> release;
  std::shared_future<void> released{release.get_future().share()};
  std::promise<void> arrived;
  std::shared_future<void> arrivedFuture{arrived.get_future().share()};
  std::once_flag releaseOnce, arriveOnce;
};

HeldCloudRoute::HeldCloudRoute(const char* method, const char* path, pelk::testing::ScriptedReply reply)
    : state_(std::make_shared<State>()) {
  Cloud().SetHandler(method, path, [state = state_, reply](const pelk::testing::RecordedRequest&) {
    // Only the first call reports its arrival; later ones go straight to waiting, and after the
    // release they pass without a stop.
    std::call_once(state->arriveOnce, [&] { state->arrived.set_value(); });
    state->released.wait();
    return reply;
  });
}

// May be called repeatedly; the destructor calls it again after a test has done so.
void HeldCloudRoute::Release() {
  std::call_once(state_->releaseOnce, [this] { state_->release.set_value(); });
}

// Returns false when no call came within ms, and true at once if one has already arrived, even
// after the release.
bool HeldCloudRoute::WaitArrived(int ms) {
  return state_->arrivedFuture.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

}  // namespace cashier::tilltest
