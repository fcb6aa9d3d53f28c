// The wizard where a workstation's set-up left off: a business without a
// sync syncs at once, a synced one chooses its station and cashier and syncs
// the cashier, a failed sync says so and what the retry does, closing early
// ends without IDOK, and a choice that cannot be loaded keeps the user at the
// choice.
#include <chrono>
#include <future>
#include <thread>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/tests/support/wizard_env.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/log/log_sink.h"
#include "sync/manager/sync_manager.h"

namespace cashier::wizardtest {
namespace {

namespace ids = cashier::skin_ids::dlg_init_wizard;

TEST_F(WizardTest, BusinessWithoutSyncSyncsAtOnceAndOffersTheCloudsStation) {
  LoggedInBusiness();
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  std::wstring station, cashier;
  script.WaitStep(2).Then([&] {
    station = ControlText(script.Wnd(), ids::kComboStation);
    cashier = ControlText(script.Wnd(), ids::kComboCashier);
    return true;
  });
  script.Shot("wizard-step3").Close();
  EXPECT_NE(script.Run(), IDOK);
  // Step one is passed over while the window opens.
  EXPECT_TRUE(
      WizardScript::InOrder(script.StepNames(), {L"步骤二，同步基础数据", L"步骤三，选择门店和收银台"}));
  EXPECT_TRUE(WizardScript::InOrder(script.Statuses(), {L"正在同步...", L"同步完成"}));
  EXPECT_EQ(station, WizardCloud::kStation);
  EXPECT_EQ(cashier, WizardCloud::kCashier);
  // Closed after a successful sync: the start-up goes on.
  EXPECT_EQ(wizard.GetResult(), 0u);
  EXPECT_EQ(cloud_.Count("/station/list"), 1);
}

TEST_F(WizardTest, SyncedBusinessChoosesItsCashierSyncsItAndFinishes) {
  SyncedBusiness();
  const UINT sid = StationId(WizardCloud::kStation);
  const UINT cid = CashierId(WizardCloud::kCashier);
  ASSERT_NE(sid, 0u);
  ASSERT_NE(cid, 0u);
  const int listsBefore = cloud_.Count("/station/list");
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  std::wstring station, cashier;
  bool selectEnabled = false;
  script.WaitStep(2)
      .Then([&] {
        station = ControlText(script.Wnd(), ids::kComboStation);
        cashier = ControlText(script.Wnd(), ids::kComboCashier);
        selectEnabled = ElementEnabled(script.Wnd(), ids::kStep3Select);
        return true;
      })
      .Click(ids::kStep3Select)
      .WaitStep(6)
      .Shot("wizard-step7")
      .Click(L"panel/step7/bottombar/button_finish");
  EXPECT_EQ(script.Run(), IDOK);
  EXPECT_EQ(station, WizardCloud::kStation);
  EXPECT_EQ(cashier, WizardCloud::kCashier);
  EXPECT_TRUE(selectEnabled);
  EXPECT_TRUE(WizardScript::InOrder(
      script.StepNames(),
      {L"步骤三，选择门店和收银台", L"步骤六，更新收银台信息", L"恭喜，本机已经配置完成！"}));
  EXPECT_TRUE(WizardScript::InOrder(script.Statuses(), {L"正在同步...", L"同步完成"}));
  EXPECT_EQ(cloud_.Count("/station/list"), listsBefore) << "the business's lists are not synced again";
  EXPECT_EQ(cloud_.Count("/cashier/get"), 1);
  EXPECT_EQ(wizard.GetChosenStationId(), sid);
  EXPECT_EQ(wizard.GetChosenCashierId(), cid);
  EXPECT_EQ(wizard.GetResult(), 0u);
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  EXPECT_EQ(runtime->GetStationId(), sid);
  ASSERT_NE(runtime->GetCashier(), nullptr);
  EXPECT_EQ(runtime->GetCashier()->id, cid);
  EXPECT_EQ(CConfigManager::GetInstance()->GetStr(INI_STATION_NAME), runtime->GetStation()->sName);
  EXPECT_EQ(CConfigManager::GetInstance()->GetStr(INI_CASHIER_GUID), runtime->GetCashier()->cGuid);
}

TEST_F(WizardTest, FailedSyncSaysWhatTheRetryDoesAndThenThatItFailed) {
  const UINT bid = LoggedInBusiness();
  ASSERT_EQ(env_.Data().SetSettingLong(&bid, SETTING_SYNC_RETRY_COUNT, 1), 0u);
  CSyncManager* sync = CSyncManager::GetInstance();
  ASSERT_EQ(sync->LoadSyncSettings(), 0u);
  cloud_.FailNext("/station/list", 2);
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  bool prevWhileRunning = true;
  script.WaitStatus(L"同步失败，等待重试（0/1）")
      .Then([&] {
        sync->MatrixSyncRetry();  // in place of the retry timer
        return true;
      })
      .WaitStatus(L"正在同步（1/1）...")
      .Then([&] {
        prevWhileRunning = ElementEnabled(script.Wnd(), ids::kStep2Prev);
        return true;
      })
      .WaitStatus(L"同步失败")
      .Then([&] { return ElementEnabled(script.Wnd(), ids::kStep2Prev); })
      .Close();
  EXPECT_NE(script.Run(), IDOK);
  EXPECT_FALSE(prevWhileRunning);
  EXPECT_EQ(wizard.GetCurrentStep(), 1);
  EXPECT_NE(wizard.GetResult(), 0u);
  EXPECT_NE(wizard.GetResult(), 1u);
}

// A business without stations: nothing can be chosen, so a station must be
// created first.
TEST_F(WizardTest, BusinessWithoutStationsCanOnlyCreateOne) {
  env_.MarkSynced(LoggedInBusiness());
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  bool select = true, newStation = false;
  script.WaitStep(2)
      .Then([&] {
        select = ElementEnabled(script.Wnd(), ids::kStep3Select);
        newStation = ElementEnabled(script.Wnd(), L"panel/step3/bottombar/step3_new_station");
        return true;
      })
      .Close();
  EXPECT_NE(script.Run(), IDOK);
  EXPECT_FALSE(select);
  EXPECT_TRUE(newStation);
  EXPECT_EQ(wizard.GetChosenStationId(), 0u);
}

// A station's only cashier that cannot be loaded when chosen: the message
// shows and the user stays at the choice.
TEST_F(WizardTest, ChoiceThatCannotBeLoadedStaysAtTheChoice) {
  SyncedBusiness();
  const UINT cid = CashierId(WizardCloud::kCashier);
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  script.WaitStep(2)
      .Then([&] {
        CCashier gone;
        gone.id = cid;
        gone.m_ullWhere = CashierCol::id;
        return env_.Data().DeleteCashier(gone) == 0u;
      })
      .Click(ids::kStep3Select)
      .Then([&] { return env_.Logged(L"fail set cashier:csid="); })
      .Close();
  EXPECT_NE(script.Run(), IDOK);
  EXPECT_EQ(wizard.GetCurrentStep(), 2);
  EXPECT_EQ(cloud_.Count("/cashier/get"), 0) << "no cashier sync was started";
  // Nothing synced in the wizard: the result stays 1 and start-up stops.
  EXPECT_EQ(wizard.GetResult(), 1u);
}

// Display lines written on another thread while the GUI thread is held are
// not shown until the GUI thread runs again (the writer never waits for it),
// and then in order after the sync's own; other modules' lines and lines over
// 10000 characters are left out.
TEST_F(WizardTest, DisplayLinesFromAnotherThreadReachTheLogInOrderOnTheGuiThread) {
  LoggedInBusiness();
  cloud_.FailNext("/station/list", 1);  // the sync waits for its retry at step two
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  const std::wstring tooLong(CDlgInitWizard::kMaxLogLine + 1, L'长');
  const std::wstring longest(CDlgInitWizard::kMaxLogLine, L'满');
  const std::wstring expected = L"第一行\r\n" + longest + L"\r\n最后一行\r\n";
  std::wstring before, duringWrite, shown;
  std::thread writer;
  std::promise<void> written;
  bool writerFinished = false;
  script.WaitStatus(L"同步失败，等待重试（0/5）")
      .Then([&] {
        before = ControlText(script.Wnd(), ids::kEditSyncLog);
        writer = std::thread([&] {
          __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"第一行");
          __LogOutputA('i', L"sync", nullptr, "test", __LINE__, L"别的模块");
          __LogOutputA('i', L"SyncDisp", nullptr, "test", __LINE__, L"%s", tooLong.c_str());
          __LogOutputA('i', L"SYNCDISP", nullptr, "test", __LINE__, L"%s", longest.c_str());
          __LogOutputA('e', L"syncdisp", nullptr, "test", __LINE__, L"最后一行");
          written.set_value();
        });
        // The GUI thread takes no message meanwhile: a writer waiting for it would not finish.
        writerFinished = written.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        duringWrite = ControlText(script.Wnd(), ids::kEditSyncLog);
        return true;
      })
      .Then([&] {
        shown = ControlText(script.Wnd(), ids::kEditSyncLog);
        return shown.size() >= expected.size() &&
               shown.compare(shown.size() - expected.size(), expected.size(), expected) == 0;
      })
      .Close();
  EXPECT_NE(script.Run(), IDOK);
  if (writer.joinable()) writer.join();
  EXPECT_TRUE(writerFinished) << "the writer waited for the GUI thread";
  EXPECT_NE(before.find(L"同步失败，稍后第0/5次重试..."), std::wstring::npos) << "the sync's own lines";
  EXPECT_TRUE(duringWrite == before) << "nothing written from the writer's thread";
  EXPECT_TRUE(shown == before + expected)
      << "shown " << shown.size() << " characters, wanted " << before.size() + expected.size();
}

}  // namespace
}  // namespace cashier::wizardtest
