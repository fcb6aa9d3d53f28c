// Start-up and shut-down of the till as a whole: InitInstance on the headless
// screen, then ExitInstance, for a run that reaches the main window, one that
// goes to the first-run wizard, and runs that fail in a manager's Initialize
// or Startup.
#include <gtest/gtest.h>

#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/managers/order_manager.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/shell/manager_registry.h"
#include "cashier/tests/support/app_journal.h"
#include "cashier/tests/support/app_run.h"
#include "cashier/tests/support/till_env.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace cashier::apptest {

// A manager whose Startup fails, as one that cannot reach its server would.
class CStartupRefusingManager : public CManager {
  DECLARE_DYNCREATE(CStartupRefusingManager)

 public:
  DWORD Startup() override { return 7; }
};
IMPLEMENT_DYNCREATE(CStartupRefusingManager, CManager)

namespace {

using tilltest::TillEnv;

constexpr int kRowNotify = 7;
constexpr int kRowOrder = 10;
constexpr int kRowEcim = 12;

struct StartupCase {
  const char* name;
  bool workstation;         // a configured, synced workstation in the database
  const wchar_t* database;  // the database module pelkdesk.ini names; null: SQLite
  int refusingRow;          // the row whose manager's Startup fails; -1: none
  const wchar_t* failure;   // the start of the one failure line, or null
  int firstNotInitialised;  // rows from here on are never initialised
  int firstNotStarted;      // rows from here on are never started
  bool wizard;
  bool mainWindow;
};

// The shut-down lines: Shutdown, then Cleanup, each from the last stopped-together row to the first.
std::vector<std::wstring> ExpectedCleanupLines() {
  std::vector<std::wstring> lines;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = MANAGER_COUNT - 1; i >= 0; --i) {
      if (ManagerRegistry[i].nFlag != 1) continue;
      const std::wstring name = ManagerRegistry[i].lpszName;
      lines.push_back(name + L" manager cleanup start");
      lines.push_back(name + L" manager cleanup done");
    }
  }
  return lines;
}

std::vector<std::wstring> FailureLines(const StartupJournal& journal) {
  std::vector<std::wstring> lines = journal.LinesWith(L"manager initialize failed");
  for (const std::wstring& line : journal.LinesWith(L"manager startup failed")) lines.push_back(line);
  return lines;
}

TEST(StartupShutdownTest, ManagersStartInOrderAndStopInReverseWhateverHappened) {
  const StartupCase cases[] = {
      {"synced workstation", true, nullptr, -1, nullptr, MANAGER_COUNT, MANAGER_COUNT, false, true},
      {"no business yet", false, nullptr, -1, nullptr, MANAGER_COUNT, MANAGER_COUNT, true, false},
      {"database cannot open", false, L"nosuchdb", -1, L"data manager initialize failed:ret=",
       MANAGER_ROW_DATA + 1, 0, false, false},
      {"a manager refuses to start", false, nullptr, kRowEcim, L"ecim manager startup failed:ret=7",
       MANAGER_COUNT, kRowEcim + 1, false, false},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    TillEnv env(ForStartupRun());
    if (c.database != nullptr) {
      const std::wstring ini = win::FromUtf8(env.IniPath());
      ASSERT_TRUE(::WritePrivateProfileStringW(L"database", L"module", c.database, ini.c_str()));
    }
    if (c.workstation) SeedWorkstation(env);
    StartupJournal journal;
    std::unique_ptr<ScopedRegistryClass> refusing;
    if (c.refusingRow >= 0)
      refusing = std::make_unique<ScopedRegistryClass>(c.refusingRow, RUNTIME_CLASS(CStartupRefusingManager));

    CPelkCashierApp app;
    const StartupRun run = RunStartup(app);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.wizardShown, c.wizard);
    EXPECT_EQ(run.mainWindowShown, c.mainWindow);
    if (c.workstation) {
      EXPECT_TRUE(run.boxes.empty());
    }

    const std::vector<std::wstring> failures = FailureLines(journal);
    if (c.failure == nullptr) {
      EXPECT_TRUE(failures.empty());
    } else {
      EXPECT_EQ(failures.size(), 1u);
      if (!failures.empty()) {
        EXPECT_EQ(failures[0].rfind(c.failure, 0), 0u) << CStringA(failures[0].c_str());
      }
    }
    for (int i = 0; i < MANAGER_COUNT; ++i) {
      const MANAGER_ENTRY& row = ManagerRegistry[i];
      SCOPED_TRACE(CStringA(row.lpszName).GetString());
      ASSERT_NE(row.pInstance, nullptr);  // every row was made
      // Every row takes an event kind in Initialize, so a row without one was never initialised.
      if (i >= c.firstNotInitialised) {
        EXPECT_EQ(row.pInstance->GetEventKind(), 0u);
      } else if (c.refusingRow >= 0 && i > c.refusingRow) {
        EXPECT_NE(row.pInstance->GetEventKind(), 0u);
      }
      if (i >= c.firstNotStarted) {
        EXPECT_FALSE(row.pInstance->IsStarted());
      }
    }
    // The till's own managers are the process's instances while they live.
    EXPECT_EQ(CNotifyManager::GetInstance(), ManagerRegistry[kRowNotify].pInstance.get());
    EXPECT_EQ(CMyOrderManager::GetInstance(), ManagerRegistry[kRowOrder].pInstance.get());
    EXPECT_EQ(static_cast<CManager*>(CEcimManager::GetInstance()),
              c.refusingRow == kRowEcim ? nullptr : ManagerRegistry[kRowEcim].pInstance.get());

    app.ExitInstance();
    EXPECT_EQ(journal.LinesWith(L"manager cleanup"), ExpectedCleanupLines());
    for (const MANAGER_ENTRY& row : ManagerRegistry) {
      EXPECT_EQ(row.pInstance, nullptr);
    }
    EXPECT_EQ(CNotifyManager::GetInstance(), nullptr);
    EXPECT_EQ(CMyOrderManager::GetInstance(), nullptr);
    EXPECT_EQ(CEcimManager::GetInstance(), nullptr);
    EXPECT_EQ(app.GetSkin(), nullptr);
    const StartupJournal::LogManagerEnd end = journal.LogEnd();
    EXPECT_TRUE(end.shutdown && end.deleted);
    EXPECT_TRUE(end.othersDeleted);
    EXPECT_TRUE(end.skinReleased);
  }
}

}  // namespace
}  // namespace cashier::apptest
