// Drives the first-run wizard as a user does while it runs modally: steps
// run in turn from the modal loop's idle step, each once it answers true;
// clicks and keys go through the window layer. Message boxes are answered
// with Enter and their texts kept. The status line and the step name are
// recorded every time the thread takes a message, so texts that show only
// between two messages are seen too. A watchdog cancels the wizard when the
// real-time bound passes.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cashier/tests/support/skin_probe.h"
#include "platform/ui/windows_ui.h"

class CDlgInitWizard;

namespace cashier::wizardtest {

using tilltest::ClickElement;
using tilltest::ControlText;
using tilltest::ElementEnabled;
using tilltest::ElementText;
using tilltest::ElementVisible;

class WizardScript {
 public:
  explicit WizardScript(CDlgInitWizard& wizard, int boundMs = 60000);
  ~WizardScript();
  WizardScript(const WizardScript&) = delete;
  WizardScript& operator=(const WizardScript&) = delete;

  WizardScript& Then(std::function<bool()> step);
  // Common steps.
  WizardScript& WaitStep(int step);                      // the current step (0 to 6)
  WizardScript& WaitStatus(const std::wstring& text);    // the status line shows text
  WizardScript& Click(const wchar_t* path);              // a click on the element once it is enabled
  WizardScript& Type(int id, const std::wstring& text);  // a click into the control, then the text typed
  WizardScript& Shot(const std::string& name);           // a picture of the wizard
  WizardScript& Close();                                 // the window closed (IDCANCEL)

  // Runs the wizard modally; checks that every step ran before the time bound.
  INT_PTR Run();

  bool Finished() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timedOut_; }
  const std::vector<std::wstring>& Boxes() const { return boxes_; }
  // Every status text and step name shown, in order (each change once).
  const std::vector<std::wstring>& Statuses() const { return statuses_; }
  const std::vector<std::wstring>& StepNames() const { return stepNames_; }
  // True when the texts appear in this order (not necessarily next to each other).
  static bool InOrder(const std::vector<std::wstring>& seen, const std::vector<std::wstring>& wanted);

  HWND Wnd() const;

 private:
  static LRESULT CALLBACK OnGetMessage(int code, WPARAM wParam, LPARAM lParam);
  bool Idle();
  void Record();

  CDlgInitWizard& wizard_;
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  std::vector<std::wstring> boxes_;
  std::vector<std::wstring> statuses_;
  std::vector<std::wstring> stepNames_;
  HHOOK hook_ = nullptr;
  std::atomic<bool> done_{false};
  std::atomic<bool> timedOut_{false};
  std::thread watchdog_;
};

}  // namespace cashier::wizardtest
