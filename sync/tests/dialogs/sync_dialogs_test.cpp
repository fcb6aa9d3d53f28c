// The sync dialogs on the headless screen, driven from the modal loops' idle
// step by clicks and keys: the business account (dialog 104), the progress
// dialog (4000) on the virtual clock with the fake cloud, and the first-run
// and on-demand syncs built from them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/records/business.h"
#include "data/records/user.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/log/log_sink.h"
#include "foundation/ui/ui_manager.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/screen.h"
#include "sync/dialogs/dlg_sync_log.h"
#include "sync/dialogs/sync_dialog_resources.h"
#include "sync/manager/sync_manager.h"
#include "sync/tests/catalogue_fixture.h"
#include "sync/tests/sync_run_fixture.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Both titles must match the dialogs' captions exactly: Dialog() finds the windows by them, and
// Script takes an active window with another title for a message box.
constexpr wchar_t kAccountTitle[] = L"商家访问账户";
constexpr wchar_t kSyncTitle[] = L"数据同步...";

// The host's UI manager: remembers the floating messages.
class RecordingUI : public CUIManager {
 public:
  void ShowFloatMsg(LPCWSTR text, BOOL, BOOL) override { shown.push_back(text); }
  std::vector<std::wstring> shown;
};

// "#32770" is the window class of standard dialogs. A dialog that exists but is not visible yet
// counts as absent, so steps wait until it can take input.
HWND Dialog(const wchar_t* title) {
  HWND dlg = ::FindWindowW(L"#32770", title);
  return dlg != nullptr && ::IsWindowVisible(dlg) ? dlg : nullptr;
}

// Keeps a picture of the window for people to look at.
void SaveShot(HWND hwnd, const std::string& name) {
  pelk::testing::CaptureWindowImage(hwnd).SaveShot(name + ".png");
}

// Clicks the middle of the control in screen coordinates, so the click takes the way of real input
// instead of a message sent straight to the control.
void ClickControl(HWND dlg, int id) {
  RECT rect{};
  ::GetWindowRect(::GetDlgItem(dlg, id), &rect);
  pelk::testing::Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::wstring ControlText(HWND dlg, int id) {
  // Text beyond 32,767 characters would be cut. The longest log line of the tests has 10,000, so
  // it fits together with the lines around it.
  wchar_t text[32768] = L"";
  ::GetDlgItemTextW(dlg, id, text, 32768);
  return text;
}

// Steps run in turn from the idle step of whatever modal loop is running,
// each once it answers true; message boxes are answered with Enter and the
// texts drawn while they were up are kept.
class Script {
 public:
  // Taking the journal once throws away what was drawn before, so that BoxShown sees texts of this
  // script's boxes only. The idle step holds a pointer to this object, which is why the destructor
  // removes it first.
  Script() {
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    pelk::testing::SetIdleStep([this] { return Idle(); });
  }
  ~Script() {
    pelk::testing::SetIdleStep(nullptr);
    gdi::EnableDrawJournal(false);
  }
  // Steps are only queued here. They run later, inside the modal call under test, so a script must
  // be complete before that call.
  Script& Then(std::function<bool()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool Finished() const { return next_ == steps_.size(); }
  bool BoxShown(const std::wstring& text) const {
    for (const std::wstring& t : boxTexts_)
      if (t == text) return true;
    return false;
  }
  int boxes = 0;
  // Titles of the sync dialogs in the order they opened.
  std::vector<std::wstring> opened;

 private:
  // Does at most one thing per call and answers whether it did, so the modal loop can handle the
  // resulting messages before the next step. A message box goes first: no step runs while one is
  // active.
  bool Idle() {
    HWND active = ::GetActiveWindow();
    wchar_t title[64] = L"";
    if (active != nullptr) ::GetWindowTextW(active, title, 64);
    const bool ours = wcscmp(title, kAccountTitle) == 0 || wcscmp(title, kSyncTitle) == 0;
    // A title is added when it differs from the last one or belongs to another window. A dialog
    // that becomes active again after its message box is the same window with the same title, so
    // it is not counted twice.
    if (ours && (opened.empty() || opened.back() != title || active != last_)) opened.push_back(title);
    if (ours) last_ = active;
    if (active != nullptr && !ours) {  // a message box
      for (std::wstring& text : pelk::testing::AnswerMessageBox(active)) boxTexts_.push_back(std::move(text));
      ++boxes;
      return true;
    }
    if (next_ < steps_.size() && steps_[next_]()) {
      ++next_;
      return true;
    }
    return false;
  }

  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  HWND last_ = nullptr;
  std::vector<std::wstring> boxTexts_;
};

// Fills the account dialog when it is up; an empty text is left alone. Each
// field is clicked, and once the click has been taken its text is selected
// and typed over.
std::function<bool()> Fill(const std::wstring& account, const std::wstring& password) {
  // The phase counts 0 click account, 1 type account, 2 click password, 3 type password, 4 done.
  // It lives on the heap because the step is a copyable function called many times, and its copies
  // must share the progress.
  auto phase = std::make_shared<int>(0);
  return [=] {
    HWND dlg = Dialog(kAccountTitle);
    if (dlg == nullptr) return false;
    const struct {
      int id;
      const std::wstring& text;
    } fields[] = {{IDC_BUSINESS_ACCOUNT, account}, {IDC_BUSINESS_PASSWORD, password}};
    while (*phase < 4 && fields[*phase / 2].text.empty()) *phase += 2;
    // An empty text skips both phases of its field. With account "" and password "pw" the phase
    // goes from 0 to 2, this call clicks the password, the next one types it and reaches 4.
    if (*phase >= 4) return true;
    const auto& f = fields[*phase / 2];
    // Click and typing fall into separate calls: the loop has to deliver the click and move the
    // focus before the keys are sent.
    if (*phase % 2 == 0) {
      ClickControl(dlg, f.id);
      ++*phase;
    } else {
      ::SendDlgItemMessageW(dlg, f.id, EM_SETSEL, 0, -1);
      pelk::testing::TypeText(f.text);
      ++*phase;
    }
    return *phase >= 4;
  };
}

std::function<bool()> ClickIn(const wchar_t* title, int id) {
  return [=] {
    HWND dlg = Dialog(title);
    if (dlg == nullptr) return false;
    ClickControl(dlg, id);
    return true;
  };
}

// The title only decides when to press. The key itself goes wherever the keyboard focus is, not to
// a named control.
std::function<bool()> PressIn(const wchar_t* title, WORD vk) {
  return [=] {
    if (Dialog(title) == nullptr) return false;
    pelk::testing::Key(vk);
    return true;
  };
}

// Moves the virtual clock on by ms once the dialog is up.
std::function<bool()> AdvanceIn(const wchar_t* title, int ms) {
  return [=] {
    if (Dialog(title) == nullptr) return false;
    ui::AdvanceClock(ms);
    return true;
  };
}

// Gives every dialog test a fresh headless screen and a UI manager that records messages. Messages
// still queued are handled before MFC's temporary window objects are deleted, since handling them
// can create more of those.
class SyncDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void TearDown() override {
    pelk::testing::Pump();
    AfxDeleteTempMaps();
  }
  RecordingUI ui_;
};

// --- Dialog 104 ---

class AccountDialogTest : public SyncDialogTest {
 protected:
  SyncEnv env_;

  CString Setting(int row) {
    CString value;
    env_.Data().GetSettingStr(nullptr, row, value);
    return value;
  }
  // How often the sync manager has loaded its base address (once per start-up).
  int StartUps() {
    // Counts in log_, which grows only through TakeLog(), so call that first or the newest lines
    // are missed.
    int n = 0;
    for (const std::wstring& line : log_)
      if (line.find(L"current business id=") != std::wstring::npos) ++n;
    return n;
  }
  void TakeLog() {
    for (std::wstring& line : env_.TakeLog()) log_.push_back(std::move(line));
  }
  std::vector<std::wstring> log_;
};

// CheckBusiness runs the dialog as a modal loop, so the three steps happen inside that one call.
// What follows checks the rows, the settings, the current business and the log it left behind.
TEST_F(AccountDialogTest, NewAccountAddsLinkedRowsAndRestartsTheSyncManager) {
  TakeLog();
  // The environment has already started the sync manager once, so the test compares with this
  // count and not with zero.
  const int startUps = StartUps();
  const std::wstring server(CConfigManager::GetInstance()->GetStr(INI_PELKUN_SYNC_BASEURL));
  bool copied = false;
  Script script;
  script.Then(Fill(L"shop1", L"s3cret!"))
      .Then([&] {
        // The password edit gives nothing to the clipboard.
        HWND dlg = Dialog(kAccountTitle);
        // The clipboard is emptied first, so any Unicode text found after WM_COPY could only have
        // come from the password edit.
        if (::OpenClipboard(nullptr)) {
          ::EmptyClipboard();
          ::CloseClipboard();
        }
        ::SendDlgItemMessageW(dlg, IDC_BUSINESS_PASSWORD, EM_SETSEL, 0, -1);
        ::SendDlgItemMessageW(dlg, IDC_BUSINESS_PASSWORD, WM_COPY, 0, 0);
        copied = ::IsClipboardFormatAvailable(CF_UNICODETEXT);
        EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dlg, IDC_BUSINESS_PASSWORD), GWL_STYLE) & ES_PASSWORD);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg, IDC_BUSINESS_SERVER)));
        ::UpdateWindow(dlg);
        SaveShot(dlg, "sync-dialog-104");
        return true;
      })
      .Then(ClickIn(kAccountTitle, IDOK));
  EXPECT_EQ(env_.Sync().CheckBusiness(), 0u);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(script.boxes, 0);
  EXPECT_FALSE(copied);

  const std::vector<CBusiness> businesses = env_.Businesses();
  ASSERT_EQ(businesses.size(), 1u);
  const std::vector<CUser> users = env_.Users();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(businesses[0].bUsername, L"shop1");
  // The password columns read back empty here and for the user below, while the fixture's
  // Stored... helpers return the typed password. A test that looked at the record alone would miss
  // it.
  EXPECT_EQ(businesses[0].bPassword, L"");
  EXPECT_EQ(env_.StoredBusinessPassword(businesses[0].id), L"s3cret!");
  // Business and user refer to each other, so each row needs the id of the other. This is why the
  // dialog has to update the business after adding both.
  EXPECT_EQ(businesses[0].bUid, users[0].id);
  EXPECT_EQ(users[0].uBusinessId, businesses[0].id);
  EXPECT_EQ(users[0].uUsername, L"shop1");
  EXPECT_EQ(users[0].uAccessPwd, L"");
  EXPECT_EQ(env_.StoredUserPassword(users[0].id), L"s3cret!");
  EXPECT_EQ(Setting(SETTING_BUSINESS_USERNAME), L"shop1");
  EXPECT_EQ(std::wstring(CConfigManager::GetInstance()->GetStr(INI_PELKUN_SYNC_BASEURL)), server);
  EXPECT_EQ(Setting(SETTING_SYNC_BASEURL), server.c_str());
  EXPECT_EQ(CRuntimeManager::GetInstance()->GetBusinessId(), businesses[0].id);
  TakeLog();
  EXPECT_EQ(StartUps(), startUps + 1) << "restarted once";
  // The typed password must not turn up in any line logged since the environment was made.
  for (const std::wstring& line : log_) EXPECT_EQ(line.find(L"s3cret!"), std::wstring::npos) << line;
  EXPECT_TRUE(ui_.shown.empty());
}

// The account field is left as the dialog filled it, and only the password is typed. The ids stay
// the same and there is still one row of each kind, so the rows were updated and not added again.
TEST_F(AccountDialogTest, KnownAccountIsShownAndGetsTheNewPassword) {
  const UINT uid = env_.AddUser(L"boss", L"old", L"tok", 0, 1);
  const UINT bid = env_.AddCurrentBusiness(L"boss", uid);
  std::wstring shown;
  Script script;
  script
      .Then([&] {
        HWND dlg = Dialog(kAccountTitle);
        if (dlg == nullptr) return false;
        shown = ControlText(dlg, IDC_BUSINESS_ACCOUNT);
        return true;
      })
      .Then(Fill(L"", L"new-pw"))
      .Then(ClickIn(kAccountTitle, IDOK));
  EXPECT_EQ(env_.Sync().CheckBusiness(), 0u);
  EXPECT_EQ(shown, L"boss");
  ASSERT_EQ(env_.Businesses().size(), 1u);
  EXPECT_EQ(env_.Businesses()[0].id, bid);
  EXPECT_EQ(env_.StoredBusinessPassword(bid), L"new-pw");
  ASSERT_EQ(env_.Users().size(), 1u);
  EXPECT_EQ(env_.StoredUserPassword(uid), L"new-pw");
}

TEST_F(AccountDialogTest, EmptyAccountIsRefusedAndCancelWithoutBusinessAnswers32) {
  Script script;
  // The last step waits for the box to be counted. Without that it could press Cancel before OK
  // was handled, and the refusal would never be seen.
  script.Then(Fill(L"", L"pw")).Then(ClickIn(kAccountTitle, IDOK)).Then([&] {
    // Still open after the box.
    if (script.boxes == 0) return false;
    ClickControl(Dialog(kAccountTitle), IDCANCEL);
    return true;
  });
  EXPECT_EQ(env_.Sync().CheckBusiness(), 32u);
  EXPECT_TRUE(script.BoxShown(L"账号不能为空。"));
  EXPECT_TRUE(env_.Businesses().empty());
  EXPECT_TRUE(env_.Users().empty());
  EXPECT_EQ(Setting(SETTING_BUSINESS_USERNAME), L"");
  EXPECT_EQ(ui_.shown, std::vector<std::wstring>{L"请先配置商家信息"});
}

// Makes every `when` (INSERT or UPDATE) on `table` fail.
std::function<void(SyncEnv&)> Refuse(const std::wstring& when, const std::wstring& table) {
  // SQLite's RAISE(ABORT) makes the statement fail and undoes its changes. The trigger is named
  // after the kind of statement alone, so one database can take one refusal for INSERT and one for
  // UPDATE; a second of the same kind would clash.
  return [=](SyncEnv& env) {
    const std::wstring sql = L"CREATE TRIGGER refuse_" + when + L" BEFORE " + when + L" ON " + table +
                             L" BEGIN SELECT RAISE(ABORT,'x'); END";
    EXPECT_EQ(env.Data().ExecSQL(sql.c_str()), 0u) << table;
  };
}

// Each case breaks a different statement of the OK handler, so the box or log line shows how far
// it came. Linking, for example, fails on the UPDATE of the business after its INSERT went
// through.
TEST_F(SyncDialogTest, EachFailingDatabaseStepShowsItsBoxAndKeepsTheDialogOpen) {
  struct Case {
    const char* name;
    std::function<void(SyncEnv&)> arrange;
    const wchar_t* box;  // null: only logged
    const wchar_t* logged;
  } cases[] = {
      {"user cannot be added", Refuse(L"INSERT", L"pelkUser"), L"添加商家信息失败", nullptr},
      {"business cannot be linked", Refuse(L"UPDATE", L"pelkBusiness"), L"设置商家信息失败", nullptr},
      {"user row missing", [](SyncEnv& env) { env.AddCurrentBusiness(L"acc", 999); }, L"查询商家信息失败",
       nullptr},
      {"user cannot be updated",
       [](SyncEnv& env) {
         env.AddCurrentBusiness(L"acc", env.AddUser(L"acc", L"", L"", 0, 1));
         Refuse(L"UPDATE", L"pelkUser")(env);
       },
       L"更新商家信息失败", nullptr},
      {"business cannot be added", Refuse(L"INSERT", L"pelkBusiness"), nullptr, L"add business fail:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new environment for each case, so that neither the trigger nor the rows of one case reach
    // the next.
    auto env = std::make_unique<SyncEnv>();
    c.arrange(*env);
    // Drops the lines from the set-up, so the search below finds only what the dialog logged.
    env->TakeLog();
    bool openAfter = false;
    Script script;
    // The third step finds the dialog still open after the failure and cancels it, which also ends
    // the modal loop. Where a box comes up, Idle() answers it before this step gets its turn.
    script.Then(Fill(L"acc", L"pw")).Then(ClickIn(kAccountTitle, IDOK)).Then([&] {
      HWND dlg = Dialog(kAccountTitle);
      if (dlg == nullptr) return false;
      openAfter = true;
      ClickControl(dlg, IDCANCEL);
      return true;
    });
    env->Sync().CheckBusiness();
    EXPECT_TRUE(openAfter);
    if (c.box) {
      EXPECT_EQ(script.boxes, 1);
      EXPECT_TRUE(script.BoxShown(c.box));
    } else {
      EXPECT_EQ(script.boxes, 0);
      bool logged = false;
      for (const std::wstring& line : env->TakeLog()) logged |= line.find(c.logged) != std::wstring::npos;
      EXPECT_TRUE(logged);
    }
    CString account;
    env->Data().GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, account);
    // The account name is written to the settings before the failing statement and is not taken
    // back.
    EXPECT_EQ(account, L"acc") << "the settings already written stay";
  }
}

// --- Dialog 4000 ---

constexpr DWORD kFlags = SYNC_STEP_LIST_DELIVERY_COMPANY;

class ProgressDialogTest : public SyncDialogTest {
 protected:
  LONG LastSuccess() { return env_.Mark(SETTING_SYNC_LAST_SYNC_SUCCESS_TIME); }
  // Waits on the test's thread until the run is over and its tasks are gone.
  void WaitRunEnd() {
    // The success time is the sign that the run is over, the task count that nothing still uses
    // the environment. Both waits are needed before it is torn down.
    EXPECT_TRUE(WaitFor([&] { return LastSuccess() != 0; }, 10000));
    EXPECT_TRUE(env_.WaitNoTasks(10000));
  }

  RunEnv env_;
  ClockGuard clock_{1767225600};
};

// The held reply keeps the run, and with it the dialog, open while the steps read its texts. The
// clock goes to 999 ms and then 1 ms further, which pins the start to exactly 1,000.
TEST_F(ProgressDialogTest, StartsAfterOneSecondShowsItsLinesAndEndsWithTheRun) {
  HeldRoute held(env_.Cloud(), "POST", "/dc/list", ListPage("companys", {"{\"id\":9,\"name\":\"顺丰\"}"}));
  const LONG before = env_.Sync().GetRunSequence();
  LONG at999 = -1, at1000 = -1;
  std::wstring shown, status, retryStatus;
  const std::wstring longest(CDlgSyncLog::kMaxLineLength, L'长');
  const std::wstring tooLong(CDlgSyncLog::kMaxLineLength + 1, L'超');
  Script script;
  script.Then(AdvanceIn(kSyncTitle, 999))
      .Then([&] {
        at999 = env_.Sync().GetRunSequence();
        ui::AdvanceClock(1);
        return true;
      })
      .Then([&] {
        at1000 = env_.Sync().GetRunSequence();
        // Answers true even when the request never came, so the script goes on to release the
        // route and the missing lines fail the test instead of hanging it.
        if (!held.WaitArrived(10000)) return true;
        // Display lines from another thread, and a line of another module.
        std::thread writer([&] {
          // The module name is matched without regard to case: this line must be shown just like
          // those of "syncdisp", while "sync" below is another module.
          __LogOutputA('i', L"SyncDisp", nullptr, "test", __LINE__, L"%s", longest.c_str());
          __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"%s", tooLong.c_str());
          __LogOutputA('i', L"sync", nullptr, "test", __LINE__, L"not shown");
          __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"最后一行");
          env_.Sync().FireOnStartSyncEvent(1, 5);
        });
        // The writer is done before the step ends, but the texts are read only in the next step,
        // after the loop has had a turn to bring the lines into the dialog.
        writer.join();
        return true;
      })
      .Then([&] {
        shown = ControlText(Dialog(kSyncTitle), IDC_SYNC_LOG);
        status = ControlText(Dialog(kSyncTitle), IDC_SYNC_STATUS);
        // The status shows the last two numbers as 1/5. The 7 does not appear in it.
        std::thread([&] { env_.Sync().FireOnWaitRetryEvent(7, 1, 5); }).join();
        return true;
      })
      .Then([&] {
        retryStatus = ControlText(Dialog(kSyncTitle), IDC_SYNC_STATUS);
        ::UpdateWindow(Dialog(kSyncTitle));
        SaveShot(Dialog(kSyncTitle), "sync-dialog-4000");
        // Comes last: once the reply is out, the run can end and close the dialog, and there would
        // be nothing left to read.
        held.Release();
        return true;
      });
  EXPECT_EQ(env_.Sync().InternalUISync(kFlags), 0u);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(at999, before) << "no run before 1,000 ms";
  EXPECT_EQ(at1000, before + 1);
  const size_t first = shown.find(L"正在更新快递信息...\r\n");
  const size_t longAt = shown.find(longest + L"\r\n");
  const size_t lastAt = shown.find(L"最后一行\r\n");
  EXPECT_NE(first, std::wstring::npos);
  EXPECT_NE(longAt, std::wstring::npos) << "10,000 characters are shown";
  EXPECT_NE(lastAt, std::wstring::npos);
  // Lines appear in the order they were written, also when they come from different threads.
  EXPECT_LT(first, longAt);
  EXPECT_LT(longAt, lastAt);
  EXPECT_EQ(shown.find(L"超"), std::wstring::npos) << "10,001 are not";
  EXPECT_EQ(shown.find(L"not shown"), std::wstring::npos);
  EXPECT_EQ(status, L"正在同步（1/5）...");
  EXPECT_EQ(retryStatus, L"同步失败，等待重试（1/5）");
  EXPECT_TRUE(ui_.shown.empty());
  WaitRunEnd();
  EXPECT_NE(LastSuccess(), 0);
}

// The run is held at its request, so it is certainly active when the keys arrive. Enter must leave
// the dialog open, Esc closes it with 34 and the message that nothing was synced.
TEST_F(ProgressDialogTest, ClosedDuringTheRunAnswers34AndTheRunStillSucceeds) {
  bool openAfterEnter = false;
  HeldRoute held(env_.Cloud(), "POST", "/dc/list", ListPage("companys", {"{\"id\":9,\"name\":\"顺丰\"}"}));
  Script script;
  script.Then(AdvanceIn(kSyncTitle, 1000))
      .Then([&] { return held.WaitArrived(10000); })
      .Then(PressIn(kSyncTitle, VK_RETURN))
      .Then([&] {
        openAfterEnter = Dialog(kSyncTitle) != nullptr;
        return true;
      })
      .Then(PressIn(kSyncTitle, VK_ESCAPE));
  EXPECT_EQ(env_.Sync().InternalUISync(kFlags), 34u);
  EXPECT_TRUE(openAfterEnter) << "Enter does not end it";
  EXPECT_EQ(ui_.shown, std::vector<std::wstring>{L"数据未同步！"});
  // Still zero because the reply is held, so the success found later can only come from the run
  // going on after the dialog closed.
  EXPECT_EQ(LastSuccess(), 0);
  held.Release();
  WaitRunEnd();
  EXPECT_NE(LastSuccess(), 0) << "the run went on without the dialog";
}

TEST_F(ProgressDialogTest, NoBusinessEndsAtOnceAndAnActiveRunIsWaitedFor) {
  // A run already active: the dialog's start answers 32 and it waits for that run.
  HeldRoute held(env_.Cloud(), "POST", "/dc/list", ListPage("companys", {"{\"id\":9,\"name\":\"顺丰\"}"}));
  // Started before the dialog and held at its request, so the dialog's own start after 1,000 ms is
  // sure to find it active.
  ASSERT_EQ(env_.Sync().StartSync(kFlags), 0u);
  ASSERT_TRUE(held.WaitArrived(10000));
  bool openAfterStart = false;
  Script script;
  script.Then(AdvanceIn(kSyncTitle, 1000)).Then([&] {
    openAfterStart = Dialog(kSyncTitle) != nullptr;
    held.Release();
    return true;
  });
  // Answers 0 although the dialog did not start this run itself: it ends with the result of the
  // run it waited for.
  EXPECT_EQ(env_.Sync().InternalUISync(kFlags), 0u);
  EXPECT_TRUE(openAfterStart);
  WaitRunEnd();
}

// Without a business no run starts: the dialog ends at once with 6.
TEST_F(SyncDialogTest, NoBusinessEndsTheProgressDialogAtOnce) {
  SyncEnv env;
  Script script;
  // Nothing closes the dialog from here. The failed start has to end it, or the call below would
  // not return.
  script.Then(AdvanceIn(kSyncTitle, 1000));
  EXPECT_EQ(env.Sync().InternalUISync(kFlags), 6u);
  EXPECT_EQ(ui_.shown, std::vector<std::wstring>{L"数据同步失败！"});
}

// Display lines written by eight threads while the dialog closes: lines after
// its end are dropped, and nothing runs into the dialog once it has gone.
TEST_F(ProgressDialogTest, LinesFromManyThreadsWhileItCloses) {
  // Counts the lines of all threads and also decides when to close the dialog, hence atomic.
  std::atomic<int> written{0};
  std::vector<std::thread> writers;
  Script script;
  script
      .Then([&] {
        if (Dialog(kSyncTitle) == nullptr) return false;
        for (int t = 0; t < 8; ++t)
          writers.emplace_back([&, t] {
            // Each goes on for a while after the dialog has gone.
            for (int i = 0; i < 500; ++i) {
              __LogOutputA('i', L"syncdisp", nullptr, "test", __LINE__, L"thread %d line %d", t, written++);
              env_.Sync().FireOnStartSyncEvent(t, 8);
            }
          });
        return true;
      })
      .Then([&] { return written > 200; })
      .Then(PressIn(kSyncTitle, VK_ESCAPE));
  EXPECT_EQ(env_.Sync().InternalUISync(kFlags), 34u);
  // Joined only after the dialog has gone, so lines keep coming through its end. Eight threads of
  // 500 lines make the 4,000 checked below.
  for (std::thread& w : writers) w.join();
  EXPECT_EQ(written, 4000);
  // Handles messages the writers may have left in the queue while the environment still exists.
  pelk::testing::Pump();
}

// --- The first-run and on-demand syncs ---

DWORD g_handlerFlags = 0;
// The flags go into a global because the handler is a plain function pointer and cannot carry
// state. Its 77 differs from the other results in the table, so it shows that the handler's answer
// was passed on.
DWORD FirstSyncHandler(DWORD flags) {
  g_handlerFlags = flags;
  return 77;
}

// A sync that succeeded before stops the first-run check at once, even with a handler set.
// Otherwise a handler replaces the dialogs. Cancelling the account dialog ends the call with 32
// only when there is no business; with one, the progress dialog still follows and its Esc gives
// 34.
TEST_F(SyncDialogTest, FirstSyncAndPromptSyncShowTheRightDialogs) {
  struct Case {
    const char* name;
    bool business;
    LONG lastSuccess;
    bool handler;
    int call;  // 0 CheckFirstSync, 1 PromptSync askAccount 0, 2 PromptSync askAccount 1
    DWORD result;
    std::vector<std::wstring> dialogs;
  } cases[] = {
      {"synced before", true, 1700000000, false, 0, 0, {}},
      {"synced before, handler set", true, 1700000000, true, 0, 0, {}},
      {"no business, handler", false, 0, true, 0, 77, {}},
      {"business never synced, handler", true, 0, true, 0, 77, {}},
      {"business never synced", true, 0, false, 0, 34, {kAccountTitle, kSyncTitle}},
      {"no business, cancelled", false, 0, false, 0, 32, {kAccountTitle}},
      {"prompt with business", true, 0, false, 1, 34, {kSyncTitle}},
      {"prompt asking the account", true, 0, false, 2, 34, {kAccountTitle, kSyncTitle}},
      {"prompt without business", false, 0, false, 1, 32, {kAccountTitle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyncEnv env;
    UINT bid = 0;
    if (c.business) bid = env.AddCurrentBusiness(L"boss", env.AddUser(L"boss", L"pw", L"tok", 0, 1));
    // The success time belongs to a business, so the rows of the table that set one also have a
    // business.
    if (c.lastSuccess) env.Data().SetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_SUCCESS_TIME, c.lastSuccess);
    env.Sync().SetFirstSyncHandler(c.handler ? &FirstSyncHandler : nullptr);
    g_handlerFlags = 0;
    // Each dialog is cancelled (Esc) as soon as it shows, the progress one before its run.
    Script script;
    // One step more than the two dialogs a case can expect. A surplus dialog is then closed too
    // and shows up in the list of opened ones, where it would otherwise keep the modal loop
    // waiting.
    for (int i = 0; i < 3; ++i)
      script.Then([] {
        HWND active = ::GetActiveWindow();
        if (active == nullptr || (active != Dialog(kAccountTitle) && active != Dialog(kSyncTitle)))
          return false;
        pelk::testing::Key(VK_ESCAPE);
        return true;
      });
    const DWORD result =
        c.call == 0 ? env.Sync().CheckFirstSync(0x33) : env.Sync().PromptSync(0x33, c.call - 1);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(script.opened, c.dialogs);
    // The 0x33 must reach the handler unchanged. A zero in the other cases proves that it was not
    // called, not even when it was set and the sync had been done before.
    EXPECT_EQ(g_handlerFlags, c.handler && c.result == 77 ? 0x33u : 0u);
    // The virtual clock never moves in this test, so Esc always comes before the progress dialog's
    // first second is over.
    EXPECT_EQ(env.Sync().GetRunSequence(), 0) << "no run started";
    env.Sync().SetFirstSyncHandler(nullptr);
  }
}

}  // namespace
}  // namespace pelk::synctest
