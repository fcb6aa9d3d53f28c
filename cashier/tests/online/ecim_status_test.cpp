// The main window's message-server status follows the chat connection: a
// cashier set to log in to it shows "在线" after logging in, and "离线" once
// the connection is lost.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/chat_till.h"
#include "cashier/tests/support/main_window_driver.h"
#include "chat/packet_types.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::main_window;

TEST(EcimMainWindowStatus, OnlineAfterLogInOfflineAfterTheConnectionIsLost) {
  ChatTill till;
  ASSERT_TRUE(till.Ready());
  CCashier cashier;
  cashier.id = till.Sale().Station().cid;
  cashier.cLoginMsvr = 1;
  cashier.cMsgNumber = L"1001";
  cashier.m_ullMask = CashierCol::cLoginMsvr | CashierCol::cMsgNumber;
  cashier.m_ullWhere = CashierCol::id;
  ASSERT_EQ(till.Data().SetCashier(cashier), 0u);
  ASSERT_EQ(CRuntimeManager::GetInstance()->SetCashierId(cashier.id), 0u);

  CPelkCashierDlg dlg;
  MainScript script;
  auto status = [&] { return ElementText(dlg.GetSafeHwnd(), ids::kStatusMsvr); };
  size_t timeoutsWhenOffline = 1;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return status() == L"在线"; })
      .Then([&] {
        pelk::testing::CaptureWindowImage(dlg.GetSafeHwnd()).SaveShot("msvr-online.png");
        // The library's re-logins get no answer: the till stays offline.
        till.Server().On(ECP_TYPE_LOGIN_REQ,
                         [](pelk::testing::FakeChatServer&, const pelk::testing::ChatPacket&) {});
        till.Server().CloseConnection(till.Connection());
        return true;
      })
      .Until([&] {
        // Shown at once, not only when the re-login's time-out comes to refresh it.
        timeoutsWhenOffline = till.CountLogged(L"ret=10025");
        return status() == L"离线";
      })
      .Then([&] {
        pelk::testing::CaptureWindowImage(dlg.GetSafeHwnd()).SaveShot("msvr-offline.png");
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  EXPECT_EQ(timeoutsWhenOffline, 0u);
  EXPECT_EQ(till.State(), ECIM_STATUS_OFFLINE);
  EXPECT_TRUE(till.Logged(L"account=1001@demo"));
}

}  // namespace
}  // namespace cashier::tilltest
