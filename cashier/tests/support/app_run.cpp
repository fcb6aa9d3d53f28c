/*
 * Runs the application's InitInstance without a user and records what came up. An idle step,
 * called while the application's loops wait, lets Driver take one action at a time: answer a
 * message box, close the wizard, or ask the main window to quit once the caller's callback is
 * satisfied. A deadline on the real clock ends a run that hangs.
 */
#include "cashier/tests/support/app_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cashier/shell/cashier_app.h"
#include "cashier/ui/ui_events.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/windows_ui.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::apptest {
namespace {

bool IsMessageBox(HWND hwnd) {
  wchar_t name[16] = L"";
  ::GetClassNameW(hwnd, name, 16);
  // Class #32770 is shared by all standard dialogs, so the class name alone is not enough. The
  // application's own dialogs have an entry in the permanent window map; a system message box has
  // none.
  return wcscmp(name, L"#32770") == 0 && CWnd::FromHandlePermanent(hwnd) == nullptr;
}

std::wstring TitleOf(HWND hwnd) {
  wchar_t title[256] = L"";
  ::GetWindowTextW(hwnd, title, 256);
  return title;
}

class Driver {
 public:
  Driver(StartupRun& run, const std::function<bool()>& whileMainWindow, int maxSeconds)
      : run_(run),
        whileMainWindow_(whileMainWindow),
        deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds)) {}

  // Always answers true: managers work on real threads and the clock is
  // virtual, so the loop must look again soon rather than sleep until a message.
  bool Step() {
    if (!Act()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
  }

 private:
  bool Act() {
    // After a timeout nothing more is done, so WM_QUIT is posted once only.
    if (run_.timedOut) return false;
    if (std::chrono::steady_clock::now() > deadline_) {
      run_.timedOut = true;
      ::PostQuitMessage(0);
      return true;
    }
    HWND active = ::GetActiveWindow();
    // lastBox_ keeps a box that is still closing from being answered and recorded twice.
    if (active != nullptr && active != lastBox_ && IsMessageBox(active)) return AnswerBox(active);
    if (!wizardClosed_ && active != nullptr) {
      if (auto* wizard = dynamic_cast<CDlgInitWizard*>(CWnd::FromHandlePermanent(active))) {
        run_.wizardShown = true;
        wizardClosed_ = true;
        // Posted rather than sent, so the wizard's own loop handles the close after this step has
        // returned.
        wizard->PostMessage(WM_CLOSE);
        return true;
      }
    }
    CWnd* main = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr;
    if (!quitPosted_ && main != nullptr && ::IsWindowVisible(main->GetSafeHwnd())) {
      run_.mainWindowShown = true;
      // A callback that answers false is asked again on a later step, after the short sleep;
      // without a callback the quit follows at once.
      if (whileMainWindow_ && !whileMainWindow_()) return false;
      quitPosted_ = true;
      return PostUiEvent(FORM_EVENT_QUIT) == 0;
    }
    return false;
  }

  bool AnswerBox(HWND box) {
    // Braced initialisers are evaluated left to right, so the title is read before the answer can
    // close the box.
    MessageBoxSeen seen{TitleOf(box), pelk::testing::AnswerMessageBox(box)};
    run_.boxes.push_back(seen);
    lastBox_ = box;
    return true;
  }

  StartupRun& run_;
  std::function<bool()> whileMainWindow_;
  std::chrono::steady_clock::time_point deadline_;
  bool wizardClosed_ = false;
  bool quitPosted_ = false;
  HWND lastBox_ = nullptr;
};

}  // namespace

bool MessageBoxSeen::Shows(const std::wstring& text) const {
  for (const std::wstring& t : texts)
    if (t == text) return true;
  return false;
}

StartupRun RunStartup(CPelkCashierApp& app, const std::function<bool()>& whileMainWindow, int maxSeconds) {
  StartupRun run;
  Driver driver(run, whileMainWindow, maxSeconds);
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  pelk::testing::SetIdleStep([&driver] { return driver.Step(); });
  run.result = app.InitInstance();
  // The step refers to the local driver and must be removed before this function returns.
  pelk::testing::SetIdleStep(nullptr);
  gdi::EnableDrawJournal(false);
  // The modal loops hand WM_QUIT on; it must not end the next test's loops.
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  return run;
}

tilltest::TillOptions ForStartupRun() {
  tilltest::TillOptions options;
  options.withApp = false;
  return options;
}

// The environment runs only while it is being filled: `more` is called after the workstation is
// added and before Stop, so it can still add data of its own.
tilltest::TillEnv::Workstation SeedWorkstation(tilltest::TillEnv& env, const std::function<void()>& more) {
  tilltest::TillEnv::Workstation w{};
  EXPECT_EQ(env.Start(), 0u);
  w = env.AddWorkstation();
  if (more) more();
  env.Stop();
  return w;
}

}  // namespace cashier::apptest
