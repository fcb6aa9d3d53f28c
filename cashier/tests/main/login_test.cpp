// Logging in at the main window with real clicks and keys: the local check,
// what the till keeps of the password (never in the database), and the
// remember boxes on the next start.
#include <gtest/gtest.h>

#include "cashier/base/till_session.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/till_env.h"
#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/setting.h"
#include "data/records/user.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "testing/fake_cloud/scripted_reply.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::main_window;

class MainLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(env_.Start(), 0u);
    w_ = env_.AddWorkstation();
  }
  // The value of the cashier's setting row as the table holds it.
  CString SettingRow(LPCWSTR key) {
    CSetting row;
    row.sSection = L"login";
    row.sName = key;
    row.cid = w_.cid;
    row.m_ullMask = SettingCol::sValue;
    row.m_ullWhere = SettingCol::sSection | SettingCol::sName | SettingCol::cid;
    return env_.Data().GetSetting(row) == 0 ? row.sValue : CString(L"<none>");
  }
  // The employee's password: none in the user's row, the value in the credential store.
  void ExpectPasswordOnlyInStore(LPCWSTR password) {
    CUser row;
    row.id = w_.uid;
    row.m_ullMask = UserCol::uAccessPwd;
    row.m_ullWhere = UserCol::id;
    ASSERT_EQ(env_.Data().GetUser(row), 0u);
    EXPECT_EQ(row.uAccessPwd, L"");
    CString secret;
    EXPECT_EQ(PelkGetUserSecret(w_.uid, secret), 0u);
    EXPECT_EQ(secret, password);
  }
  CString StoredLoginPassword() {
    CString value;
    env_.Data().GetCashierSettingStr(w_.cid, CASHIER_SETTING_LOGIN_PWD, value);
    return value;
  }

  TillEnv env_;
  TillEnv::Workstation w_{};
};

TEST_F(MainLoginTest, LocalPasswordLogsInAndKeepsThePasswordOutOfTheDatabase) {
  CPelkCashierDlg dlg;
  MainScript script;
  HWND hwnd = nullptr;
  std::wstring employee, terminal, panelBefore;
  bool onlineShown = false, offlineShown = true;
  LRESULT icon = 0;
  script
      .Then([&] {
        hwnd = dlg.GetSafeHwnd();
        panelBefore = ElementText(hwnd, ids::kVersion);
        icon = ::SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0);
        pelk::testing::CaptureWindowImage(hwnd).SaveShot("main_login_panel.png");
        return true;
      })
      .TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        employee = ElementText(hwnd, ids::kStatusEmployee);
        terminal = ElementText(hwnd, ids::kStatusTerminal);
        onlineShown = ElementVisible(hwnd, ids::kOnline);
        offlineShown = ElementVisible(hwnd, ids::kOffline);
        pelk::testing::CaptureWindowImage(hwnd).SaveShot("main_logged_in.png");
        return true;
      })
      .End(dlg);
  script.Run(dlg);

  EXPECT_EQ(panelBefore, L"版本 5.1.262 标准版");
  EXPECT_NE(icon, 0) << "the program icon (resource 128)";
  EXPECT_EQ(tillsession::User().id, w_.uid);
  EXPECT_EQ(CString(employee.c_str()), tillsession::User().GetDisplay());
  EXPECT_EQ(terminal, L"till-1");
  EXPECT_TRUE(onlineShown);
  EXPECT_FALSE(offlineShown);
  EXPECT_EQ(script.boxes, 0);

  // U3: the user's row holds no password; the credential store has it for the cloud.
  ExpectPasswordOnlyInStore(L"1234");
  // U4: nor does the settings table hold the log-in password.
  EXPECT_NE(SettingRow(L"LoginPwd"), L"1234");
  for (const LogLine& line : env_.Log()) EXPECT_EQ(line.text.find(L"1234"), std::wstring::npos) << line.text;
}

// What the panel shows on the next start after a log-in with the boxes so,
// and where the log-in password is kept.
TEST_F(MainLoginTest, RememberBoxesDecideTheNextStart) {
  struct Case {
    const char* what;
    bool rememberBefore;  // the password was remembered by an earlier log-in
    bool tickPassword;    // box 1021 after the clicks of this log-in
  };
  const Case cases[] = {
      {"box 1021 ticked", false, true},
      {"box 1021 left unticked", false, false},
      {"box 1021 unticked after it was remembered", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env_.Data().SetCashierSettingLong(w_.cid, CASHIER_SETTING_REMEMBER_PWD, c.rememberBefore);
    env_.Data().SetCashierSettingStr(w_.cid, CASHIER_SETTING_LOGIN_PWD, c.rememberBefore ? L"1234" : L"");
    {
      CPelkCashierDlg dlg;
      MainScript script;
      script
          .Then([&] {
            const bool ticked = dlg.IsDlgButtonChecked(ids::kCheckRememberPassword) == BST_CHECKED;
            if (ticked != c.tickPassword) ClickControl(dlg.GetSafeHwnd(), ids::kCheckRememberPassword);
            return true;
          })
          .Until([&] {
            return (dlg.IsDlgButtonChecked(ids::kCheckRememberPassword) == BST_CHECKED) == c.tickPassword;
          })
          .TypeLogin(dlg, L"E01", L"1234")
          .Until([&] { return dlg.IsLoggedIn() != FALSE; })
          .End(dlg);
      script.Run(dlg);
    }
    EXPECT_EQ(StoredLoginPassword(), c.tickPassword ? L"1234" : L"");
    EXPECT_NE(SettingRow(L"LoginPwd"), L"1234");

    CPelkCashierDlg next;
    MainScript script;
    std::wstring name, password;
    script
        .Then([&] {
          name = ControlText(next.GetSafeHwnd(), ids::kEditUserName);
          password = ControlText(next.GetSafeHwnd(), ids::kEditPassword);
          return true;
        })
        .End(next);
    script.Run(next);
    EXPECT_EQ(name, L"E01");  // the user name is remembered by default
    EXPECT_EQ(password, c.tickPassword ? L"1234" : L"");
  }
}

// After a hand-over the panel offers the next person no way in on the last
// cashier's password (unless it is remembered), and names no one at the till.
TEST_F(MainLoginTest, LogOutLeavesNeitherThePasswordNorTheCashiersName) {
  for (const bool remember : {false, true}) {
    SCOPED_TRACE(remember ? "password remembered" : "password not remembered");
    env_.Data().SetCashierSettingLong(w_.cid, CASHIER_SETTING_REMEMBER_PWD, remember);
    CPelkCashierDlg dlg;
    MainScript script;
    std::wstring password, employee;
    script.TypeLogin(dlg, L"clerk", L"1234")
        .Until([&] { return dlg.IsLoggedIn() != FALSE; })
        .Then([&] {
          dlg.PostMessage(WM_COMMAND, ids::kCmdLogout);
          return true;
        })
        .Until([&] { return dlg.IsLoggedIn() == FALSE; })
        .Then([&] {
          password = ControlText(dlg.GetSafeHwnd(), ids::kEditPassword);
          employee = ElementText(dlg.GetSafeHwnd(), ids::kStatusEmployee);
          return true;
        })
        .End(dlg);
    script.Run(dlg);
    EXPECT_EQ(password, remember ? L"1234" : L"");
    EXPECT_EQ(employee, L"");
  }
}

using pelk::testing::ScriptedReply;

// A password the local row does not know goes to the cloud; the user the
// cloud's task delivers becomes the logged-in user.
TEST_F(MainLoginTest, LocalFailureThenCloudSuccess) {
  ScriptedReply grant = ScriptedReply::Ok(
      "{\"access_token\":\"tok-c\",\"expires_in\":7200,\"user\":{\"username\":\"clerk\",\"number\":\"E01\","
      "\"firstName\":\"云\",\"lastName\":\"收银\"}}");
  grant.delayMs = 300;
  Cloud().Queue("POST", "/oauth/pwd", grant);
  CPelkCashierDlg dlg;
  MainScript script;
  std::wstring waiting;
  bool loginEnabledWhileWaiting = true;
  script.TypeLogin(dlg, L"clerk", L"cloud-pw")
      .Until([&] { return dlg.IsAuthenticating() != FALSE; })
      .Then([&] {
        waiting = FloatMessage();
        loginEnabledWhileWaiting = ProbeCommand(dlg, ids::kCmdLogin).enabled;
        return true;
      })
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .End(dlg);
  script.Run(dlg);

  EXPECT_EQ(waiting, L"正在身份认证...");
  EXPECT_FALSE(loginEnabledWhileWaiting);
  EXPECT_FALSE(FloatShown());
  EXPECT_EQ(tillsession::User().id, w_.uid);
  EXPECT_EQ(tillsession::User().uFirstName, L"云");
  EXPECT_FALSE(dlg.IsAuthenticating());
  // The cloud's password is kept in the store, not in the row.
  ExpectPasswordOnlyInStore(L"cloud-pw");
}

TEST_F(MainLoginTest, CloudFailureShowsTheServersText) {
  Cloud().Queue("POST", "/oauth/pwd", ScriptedReply::Ok("{\"errCode\":10001,\"errMsg\":\"没有权限\"}"));
  CPelkCashierDlg dlg;
  MainScript script;
  std::wstring status;
  // The refusal may come back before an idle turn sees the check running:
  // the script waits on the check's end only.
  script.TypeLogin(dlg, L"nobody", L"x")
      .Until(
          [&] { return FloatMessage().rfind(L"登录认证失败：", 0) == 0 && dlg.IsAuthenticating() == FALSE; })
      .Then([&] {
        status = ElementText(dlg.GetSafeHwnd(), ids::kLoginStatus);
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  EXPECT_FALSE(dlg.IsLoggedIn());
  const std::wstring shown = FloatMessage();
  EXPECT_EQ(shown.rfind(L"登录认证失败：", 0), 0u) << std::string(shown.begin(), shown.end());
  EXPECT_NE(shown.find(L"没有权限"), std::wstring::npos);
  // The outcome is told once, by the floating message: "正在登录..." under the
  // button ends without repeating it.
  EXPECT_EQ(status, L"");
}

// The till's update address is no HTTPS one: the check cannot start and
// calls nothing back, and "正在检查更新..." must not stay for good.
TEST_F(MainLoginTest, AnUpdateCheckThatCannotStartEndsItsStatus) {
  CConfigManager::GetInstance()->SetStr(INI_UPDATE_CASHIER_URL, L"http://127.0.0.1:9/update.xml");
  CPelkCashierDlg dlg;
  MainScript script;
  std::wstring status;
  script
      .Then([&] {
        dlg.SendMessage(WM_COMMAND, ids::kCmdCheckUpdate);
        status = ElementText(dlg.GetSafeHwnd(), ids::kLoginStatus);
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  EXPECT_EQ(status, L"自动更新检查失败：检查未能开始，请检查更新地址");
}

}  // namespace
}  // namespace cashier::tilltest
