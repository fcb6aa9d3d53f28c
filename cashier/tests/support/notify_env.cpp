/*
 * Keeps one notification till alive across tests and reads its pop-up through the manager and the
 * skin engine. Get makes the till on first use, and a global test environment calls End when the
 * tests are over. The private bus starts before the till, and the tray window goes before the
 * desktop it is shown on. The pop-up helpers look the window up afresh on each call, so they also
 * work before it exists.
 */
#include "cashier/tests/support/notify_env.h"

#include <gtest/gtest.h>

#include "cashier/main/view_table.h"
#include "cashier/managers/notify_dlg.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/notify/dlg_notify_main.h"
#include "cashier/skin_ids/dlg_notify_ids.h"
#include "data/data_manager.h"
#include "data/records/notify.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

namespace {

// A plain pointer, so that End decides when the till goes; a static object would only be destroyed
// at program exit.
NotifyEnv* g_env = nullptr;

// Ends the shared till after the last test, before the program's statics go.
class NotifyEnvEnding : public ::testing::Environment {
 public:
  void TearDown() override { NotifyEnv::End(); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const g_ending =
    ::testing::AddGlobalTestEnvironment(new NotifyEnvEnding);

}  // namespace

NotifyEnv& NotifyEnv::Get() {
  if (g_env == nullptr) g_env = new NotifyEnv();
  return *g_env;
}

void NotifyEnv::End() {
  delete g_env;
  g_env = nullptr;
}

NotifyEnv::NotifyEnv() {
  std::string error;
  if (!bus_.Start(&error)) ADD_FAILURE() << "no private bus: " << error;
  // Set before the till is made, and cleared by the destructor only after the till is gone, so the
  // view class is in the table for the till's whole life.
  SetViewClass(VIEW_NOTIFY, RUNTIME_CLASS(CDlgNotifyMain));
  chat_ = std::make_unique<ChatTill>();
}

NotifyEnv::~NotifyEnv() {
  RemoveDesktop();
  chat_.reset();
  SetViewClass(VIEW_NOTIFY, nullptr);
}

CNotifyManager& NotifyEnv::Manager() { return *CNotifyManager::GetInstance(); }

tray_test::FakeDesktop* NotifyEnv::PutDesktop(bool watcher) {
  // The old desktop has to leave the bus before another one is started on it.
  RemoveDesktop();
  desktop_ = std::make_unique<tray_test::FakeDesktop>(watcher, true);
  if (!desktop_->ok()) {
    ADD_FAILURE() << "the stand-in desktop did not come up";
    desktop_.reset();
  }
  return desktop_.get();
}

void NotifyEnv::RemoveDesktop() {
  // The manager may not exist at this point, hence the null check.
  if (CNotifyManager* manager = CNotifyManager::GetInstance()) manager->DestroyTray();
  pelk::testing::Pump();
  desktop_.reset();
}

COrder NoticeOrder(int n) {
  COrder order;
  order.oReceiver.Format(L"顾客%d", n);
  // Four padded digits keep the number at eleven for n from 0 to 9999: n = 7 gives 13900000007.
  order.oMobile.Format(L"1390000%04d", n);
  order.oNumber.Format(L"N-%d", n);
  order.oSubject.Format(L"菜品%d", n);
  order.oCustomerNumber.Format(L"c-%d", n);
  return order;
}

CNotifytDlg* Popup() {
  CNotifyManager* manager = CNotifyManager::GetInstance();
  return manager != nullptr ? manager->GetNotifyDlg() : nullptr;
}

RECT PopupRect() {
  RECT rect{};
  if (CNotifytDlg* popup = Popup()) ::GetWindowRect(popup->GetSafeHwnd(), &rect);
  return rect;
}

std::wstring PopupTitle() {
  CNotifytDlg* popup = Popup();
  // The marker text tells a missing pop-up from one whose title is empty.
  if (popup == nullptr) return L"<no pop-up>";
  wchar_t text[256] = {};
  ::GetWindowTextW(popup->GetSafeHwnd(), text, 256);
  return text;
}

std::wstring PopupContent() {
  CNotifytDlg* popup = Popup();
  void* element = nullptr;
  if (popup == nullptr ||
      qvsFindElement(popup->GetSafeHwnd(), nullptr, cashier::skin_ids::dlg_notify::kContent, nullptr,
                     &element) != QVS_OK)
    return L"<no pop-up>";
  wchar_t text[512] = {};
  qvsGetElementProp(element, cashier::skin_ids::dlg_notify::kContentProp, text, 512, nullptr);
  return text;
}

bool RunPopupOut() {
  // The state is read before the clock moves, so a pop-up that is already hidden costs no time.
  // The limit is 200 steps of kStepMs and changes with that constant.
  for (int i = 0; i < 200; ++i) {
    CNotifytDlg* popup = Popup();
    if (popup == nullptr || popup->GetState() == CNotifytDlg::STATE_HIDDEN) return true;
    pelk::testing::Advance(CNotifytDlg::kStepMs);
  }
  return false;
}

void DeleteAllNotifies(CDataManager& data) {
  CNotify all;
  // The condition holds for every row, so the blank record does not narrow the delete. An already
  // empty table may answer RESULT_NOT_EXIST, which is accepted.
  const DWORD ret = data.DeleteNotify(all, L"1=1");
  EXPECT_TRUE(ret == RESULT_OK || ret == RESULT_NOT_EXIST) << ret;
}

UINT AddNotify(CDataManager& data, UINT bid, const std::wstring& from, LONGLONG sendAt,
               const std::wstring& title) {
  CNotify notify;
  notify.bid = bid;
  notify.nType = NOTIFY_TYPE_NEW_ORDER;
  notify.nFrom = from.c_str();
  notify.nTitle = title.c_str();
  notify.nContent = L"内容";
  notify.nSendAt = sendAt;
  // The id is not written; the caller gets the one the record holds after the insert.
  notify.m_ullMask = NotifyCol::kAll & ~NotifyCol::id;
  EXPECT_EQ(data.AddNotify(notify), 0u);
  return notify.id;
}

}  // namespace cashier::tilltest
