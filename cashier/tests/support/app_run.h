// Runs the till's start-up on the test's thread, which is the screen thread:
// CPelkCashierApp::InitInstance with an idle step that notes what shows and
// answers it: the main window is quit with the UI event QUIT (once the test's
// wait is over), the first-run wizard is closed, message boxes are answered
// with Enter and their texts kept. A run that has not ended after maxSeconds
// of real time is ended with WM_QUIT and marked as timed out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cashier/tests/support/till_env.h"
#include "platform/win/types.h"

class CPelkCashierApp;

namespace cashier::apptest {

struct MessageBoxSeen {
  std::wstring caption;
  std::vector<std::wstring> texts;  // the text runs drawn in it
  bool Shows(const std::wstring& text) const;
};

struct StartupRun {
  BOOL result = TRUE;
  bool mainWindowShown = false;
  bool wizardShown = false;
  std::vector<MessageBoxSeen> boxes;
  bool timedOut = false;
};

// whileMainWindow runs on the GUI thread while the main window shows; the
// window is quit once it answers true (default: at once).
StartupRun RunStartup(CPelkCashierApp& app, const std::function<bool()>& whileMainWindow = {},
                      int maxSeconds = 60);

// A till folder for a start-up of the test's own: no application object (the run makes one).
tilltest::TillOptions ForStartupRun();
// A configured, synced workstation in the folder's database (more() may add
// rows while the managers run); the managers are stopped again, so the next
// start-up finds it as a till would.
tilltest::TillEnv::Workstation SeedWorkstation(tilltest::TillEnv& env,
                                               const std::function<void()>& more = {});

}  // namespace cashier::apptest
