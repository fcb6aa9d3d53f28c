// Running the till's main window in a test as the program runs it (modally)
// and driving it from the modal loops' idle step: steps run in turn, each
// once it answers true; message boxes are answered with Enter and the texts
// drawn while they were up are kept.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cashier/tests/support/skin_probe.h"
#include "platform/ui/windows_ui.h"

class CPelkCashierDlg;
class CDialog;

namespace cashier::tilltest {

// An empty child template under that id on the program's module (for test views).
void RegisterChildTemplate(UINT id);

// What an update handler answers for a command of the window.
struct CommandState {
  bool enabled = false;
  int checked = -1;
};
CommandState ProbeCommand(CPelkCashierDlg& dlg, UINT id);
// The floating message's last text, and whether it is shown.
std::wstring FloatMessage();
bool FloatShown();

class MainScript {
 public:
  MainScript();
  ~MainScript();
  MainScript(const MainScript&) = delete;
  MainScript& operator=(const MainScript&) = delete;

  MainScript& Then(std::function<bool()> step);
  // Steps that log in through the panel with clicks and keys: name, password, Enter.
  MainScript& TypeLogin(CPelkCashierDlg& dlg, const std::wstring& name, const std::wstring& password);
  // Waits until the condition holds (it is checked at every idle turn).
  MainScript& Until(std::function<bool()> condition);
  // Ends the dialog's loop.
  MainScript& End(CDialog& dlg);

  // Runs the main window modally as the application's main window; the
  // modal result. Fails the test when the steps did not all run.
  INT_PTR Run(CPelkCashierDlg& dlg);

  bool BoxShown(const std::wstring& text) const;
  int boxes = 0;
  // The loop was ended by a quit message.
  bool quit = false;
  // False: other windows are the steps' business, not answered as boxes.
  bool answerBoxes = true;
  // The key boxes are answered with (VK_ESCAPE: Cancel).
  WORD boxKey = VK_RETURN;
  // An order going to payment without a member first asks for one: with
  // boxes answered, that dialog is cancelled (payment goes on without one).
  bool cancelMemberInput = true;
  int memberInputs = 0;

 private:
  bool Idle();

  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  std::atomic<HWND> main_{nullptr};  // also read by the watchdog thread
  CDialog* dlg_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
  std::vector<std::wstring> boxTexts_;
};

}  // namespace cashier::tilltest
