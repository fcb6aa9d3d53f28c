// A new workstation in the wizard, driven by clicks and keys: the business
// account checked in the cloud, the first sync, a new station and cashier
// sent to the cloud, and the finish; and the account's input and cloud
// refusals.
#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/tests/support/wizard_env.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/business_columns.h"
#include "data/records/cashier.h"
#include "data/records/room.h"
#include "data/records/room_columns.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::wizardtest {
namespace {

namespace ids = cashier::skin_ids::dlg_init_wizard;

TEST_F(WizardTest, AccountInputIsCheckedBeforeTheCloudIsAsked) {
  const struct Case {
    const char* name;
    const wchar_t* account;
    const wchar_t* password;
    const wchar_t* box;     // null: no box
    const wchar_t* status;  // how the status line begins afterwards
  } cases[] = {
      {"no account", L"", L"demo123", L"请输入账号", L""},
      {"no password", L"demo", L"", L"请输入密码", L""},
      {"wrong password", L"demo", L"wrong", nullptr, L"账号确认失败："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
    WizardScript script(wizard);
    script.WaitStep(0);
    if (c.account[0] != L'\0') script.Type(ids::kEditAccount, c.account);
    if (c.password[0] != L'\0') script.Type(ids::kEditPassword, c.password);
    script.Click(ids::kStep1Login);
    if (c.box != nullptr)
      script.Then([&] { return !script.Boxes().empty(); });
    else
      script.Then([&] {
        return ElementText(script.Wnd(), ids::kStatus).rfind(c.status, 0) == 0 &&
               ElementEnabled(script.Wnd(), ids::kStep1Login);
      });
    script.Close();
    EXPECT_NE(script.Run(), IDOK);
    EXPECT_EQ(wizard.GetCurrentStep(), 0);
    EXPECT_EQ(wizard.GetResult(), 1u) << "closed before any sync";
    if (c.box != nullptr) {
      ASSERT_EQ(script.Boxes().size(), 1u);
      EXPECT_NE(script.Boxes()[0].find(c.box), std::wstring::npos);
    } else {
      EXPECT_TRUE(script.Boxes().empty());
    }
  }
  CString account;
  env_.Data().GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, account);
  EXPECT_EQ(account, L"") << "a refused account is not made the workstation's";
}

// The password box takes each key's character as the key comes: it keeps the
// input method off (which would hold the keys back or compose them), as the
// account box does not.
TEST_F(WizardTest, ThePasswordBoxTakesEachKeyAsItIsTyped) {
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  auto noInputMethod = [&](int id) {
    return ::GetPropW(::GetDlgItem(script.Wnd(), id), L"PelkNoTextInput") != nullptr;
  };
  script.WaitStep(0).Type(ids::kEditAccount, L"demo").Then([&] {
    EXPECT_FALSE(noInputMethod(ids::kEditAccount));
    return true;
  });
  // The first key after a click into the box, then key by key.
  size_t typed = 0;
  auto taken = [&] {
    ++typed;
    HWND edit = ::GetDlgItem(script.Wnd(), ids::kEditPassword);
    EXPECT_TRUE(noInputMethod(ids::kEditPassword));
    EXPECT_EQ(::GetWindowTextLengthW(edit), static_cast<int>(typed));
    return true;
  };
  script.Type(ids::kEditPassword, L"d").Then(taken);
  for (WORD key : {WORD{'E'}, WORD{'M'}}) {
    script
        .Then([key] {
          pelk::testing::Key(key);
          return true;
        })
        .Then(taken);
  }
  script.Close();
  EXPECT_NE(script.Run(), IDOK);
}

TEST_F(WizardTest, NewWorkstationLogsInSyncsAndCreatesItsStationAndCashier) {
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  std::wstring stationCombo;
  script.WaitStep(0)
      .Shot("wizard-step1")
      .Type(ids::kEditAccount, L"demo")
      .Type(ids::kEditPassword, L"demo123")
      .Click(ids::kStep1Login)
      .WaitStep(2)
      .Then([&] {
        stationCombo = ControlText(script.Wnd(), ids::kComboStation);
        return true;
      })
      .Click(L"panel/step3/bottombar/step3_new_station")
      .WaitStep(3)
      .Type(ids::kEditStationName, L"二号店")
      .Type(ids::kEditStationAddress, L"滨江路 8 号")
      .Click(ids::kStep4Commit)
      .WaitStep(4)
      .Type(ids::kEditCashierName, L"二号机")
      .Click(ids::kStep5Commit)
      .WaitStep(6)
      .Click(L"panel/step7/bottombar/button_finish");
  ASSERT_EQ(script.Run(), IDOK);
  EXPECT_TRUE(script.Boxes().empty());
  EXPECT_EQ(stationCombo, WizardCloud::kStation);
  EXPECT_TRUE(WizardScript::InOrder(
      script.StepNames(),
      {L"步骤一，验证您的账号", L"步骤二，同步基础数据", L"步骤三，选择门店和收银台", L"步骤四，创建新的门店",
       L"步骤五，在“二号店”下创建新的收银台", L"恭喜，本机已经配置完成！"}));
  EXPECT_TRUE(WizardScript::InOrder(
      script.Statuses(),
      {L"正在检查账号...", L"账号确认成功", L"正在同步...", L"同步完成", L"正在添加门店，请稍后...",
       L"门店添加成功！", L"正在添加收银台，请稍后...", L"收银台添加成功！"}));

  // The business as the log-in stored it, made the workstation's.
  CString account;
  env_.Data().GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, account);
  EXPECT_EQ(account, L"demo");
  CBusiness business;
  business.bUsername = L"demo";
  business.m_ullMask = BusinessCol::id | BusinessCol::bPassword;
  business.m_ullWhere = BusinessCol::bUsername;
  ASSERT_EQ(env_.Data().GetBusiness(business), 0u);
  EXPECT_EQ(business.bPassword, L"") << "the password is kept in the credential store only";
  // The new station and cashier, stored and registered in the cloud.
  CStation station;
  station.id = wizard.GetChosenStationId();
  station.m_ullMask = StationCol::kAll;
  station.m_ullWhere = StationCol::id;
  ASSERT_EQ(env_.Data().GetStation(station), 0u);
  EXPECT_EQ(station.sDisplay, L"二号店");
  // Named, for the till finds its station by name at its next start.
  EXPECT_EQ(station.sName, L"二号店");
  EXPECT_EQ(station.sAddress, L"滨江路 8 号");
  EXPECT_EQ(station.sBusinessId, business.id);
  EXPECT_NE(station.sRid, 0u);
  CCashier cashier;
  cashier.id = wizard.GetChosenCashierId();
  cashier.m_ullMask = CashierCol::kAll;
  cashier.m_ullWhere = CashierCol::id;
  ASSERT_EQ(env_.Data().GetCashier(cashier), 0u);
  EXPECT_EQ(cashier.cName, L"二号机");
  EXPECT_EQ(cashier.cStationId, station.id);
  EXPECT_NE(cashier.cRid, 0u);
  EXPECT_EQ(cloud_.Count("/station/add"), 1);
  EXPECT_EQ(cloud_.Count("/cashier/add"), 1);
  EXPECT_EQ(CRuntimeManager::GetInstance()->GetStationId(), station.id);
  EXPECT_EQ(wizard.GetResult(), 0u);
  for (const tilltest::LogLine& line : env_.Log())
    EXPECT_EQ(line.text.find(L"demo123"), std::wstring::npos) << line.text;
}

// A till created at a station the business already has syncs its own data
// as a chosen one does: the station's tables are there when the wizard ends.
TEST_F(WizardTest, NewCashierAtAnExistingStationHasItsTablesWhenTheWizardEnds) {
  SyncedBusiness();
  const UINT sid = StationId(WizardCloud::kStation);
  ASSERT_NE(sid, 0u);
  const auto tables = [&] {
    CRoom filter;
    filter.rStationId = sid;
    filter.m_ullWhere = RoomCol::rStationId;
    LONG n = 0;
    EXPECT_EQ(env_.Data().GetRoomCount(filter, nullptr, n), 0u);
    return n;
  };
  ASSERT_EQ(tables(), 0) << "the business's first sync brings no tables";
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  script.WaitStep(2)
      .Click(L"panel/step3/bottombar/step3_new_cashier")
      .WaitStep(4)
      .Type(ids::kEditCashierName, L"二号机")
      .Click(ids::kStep5Commit)
      .WaitStep(6)
      .Click(L"panel/step7/bottombar/button_finish");
  ASSERT_EQ(script.Run(), IDOK);
  EXPECT_TRUE(WizardScript::InOrder(
      script.StepNames(),
      {L"步骤五，在“总店”下创建新的收银台", L"步骤六，更新收银台信息", L"恭喜，本机已经配置完成！"}));
  EXPECT_TRUE(WizardScript::InOrder(
      script.Statuses(), {L"正在添加收银台，请稍后...", L"收银台添加成功！", L"正在同步...", L"同步完成"}));
  EXPECT_GT(tables(), 0);
  EXPECT_EQ(cloud_.Count("/room/list"), 1);
  EXPECT_EQ(cloud_.Count("/cashier/get"), 1) << "the new till's own record";
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  ASSERT_NE(runtime->GetCashier(), nullptr);
  EXPECT_EQ(runtime->GetCashier()->id, wizard.GetChosenCashierId());
  EXPECT_EQ(runtime->GetCashier()->cName, L"二号机");
  EXPECT_EQ(wizard.GetResult(), 0u);
}

// A station upload that fails keeps the station stored; the next commit
// sends it again as a change of the same row.
TEST_F(WizardTest, FailedStationUploadIsRetriedForTheSameRow) {
  SyncedBusiness();
  const LONG before = Stations();
  cloud_.FailNext("/station/add", 1);
  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask);
  WizardScript script(wizard);
  script.WaitStep(2)
      .Click(L"panel/step3/bottombar/step3_new_station")
      .WaitStep(3)
      .Type(ids::kEditStationName, L"三号店")
      .Click(ids::kStep4Commit)
      .Then([&] { return ElementText(script.Wnd(), ids::kStatus).find(L"门店添加失败：") == 0; })
      .Then([&] { return ElementEnabled(script.Wnd(), ids::kStep4Commit); })
      .Click(ids::kStep4Commit)
      .WaitStep(4)
      .Close();
  EXPECT_NE(script.Run(), IDOK);
  EXPECT_EQ(Stations(), before + 1);
  EXPECT_EQ(cloud_.Count("/station/add"), 2) << "the row has no remote id until the cloud took it";
  EXPECT_TRUE(WizardScript::InOrder(script.Statuses(), {L"门店添加成功！"}));
}

}  // namespace
}  // namespace cashier::wizardtest
