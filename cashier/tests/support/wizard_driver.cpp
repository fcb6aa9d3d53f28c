/*
 * Plays a prepared list of steps against a modal wizard. The test queues steps through the
 * chaining methods, then Run enters DoModal, whose idle calls reach Idle and try the step at
 * next_. A message hook and Idle both call Record, which notes changes of the two texts. A
 * separate thread watches the time bound and shares the atomic flags done_ and timedOut_ with the
 * test's thread.
 */
#include "cashier/tests/support/wizard_driver.h"

#include <gtest/gtest.h>
#include <chrono>

#include <memory>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "platform/gdi/draw_journal.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::wizardtest {

namespace ids = cashier::skin_ids::dlg_init_wizard;

namespace {

// A hook procedure gets no user pointer, so it finds the script here. That allows one WizardScript
// at a time.
WizardScript* g_script = nullptr;

}  // namespace

WizardScript::WizardScript(CDlgInitWizard& wizard, int boundMs) : wizard_(wizard) {
  g_script = this;
  gdi::EnableDrawJournal(true);
  // Discards what was drawn before the script began.
  gdi::TakeDrawJournal();
  hook_ = ::SetWindowsHookExW(WH_GETMESSAGE, &WizardScript::OnGetMessage, nullptr, ::GetCurrentThreadId());
  pelk::testing::SetIdleStep([this] { return Idle(); });
  watchdog_ = std::thread([this, boundMs] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done_ && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done_) return;
    // Set before the cancel is posted, so Run already sees the flag when DoModal returns because
    // of it.
    timedOut_ = true;
    ::PostMessageW(Wnd(), WM_COMMAND, IDCANCEL, 0);
  });
}

WizardScript::~WizardScript() {
  // Must come before join: the watchdog checks done_ about every 20 ms and would otherwise keep
  // the destructor waiting until the time bound.
  done_ = true;
  watchdog_.join();
  pelk::testing::SetIdleStep(nullptr);
  if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
  gdi::EnableDrawJournal(false);
  g_script = nullptr;
}

HWND WizardScript::Wnd() const { return wizard_.GetSafeHwnd(); }

// A step is called again on later idle calls until it returns true, so one that returns false must
// be fit to repeat.
WizardScript& WizardScript::Then(std::function<bool()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

WizardScript& WizardScript::WaitStep(int step) {
  return Then([this, step] { return wizard_.GetCurrentStep() == step; });
}

WizardScript& WizardScript::WaitStatus(const std::wstring& text) {
  return Then([this, text] { return Wnd() != nullptr && ElementText(Wnd(), ids::kStatus) == text; });
}

WizardScript& WizardScript::Click(const wchar_t* path) {
  // Only the pointer is captured, so the path must outlive the step, as a string literal does.
  return Then([this, path] {
    if (Wnd() == nullptr || !ElementVisible(Wnd(), path) || !ElementEnabled(Wnd(), path)) return false;
    ClickElement(Wnd(), path);
    return true;
  });
}

WizardScript& WizardScript::Type(int id, const std::wstring& text) {
  // Keeps its value between calls of this step: the first call clicks and returns false, the next
  // selects the old text and types over it.
  auto clicked = std::make_shared<bool>(false);
  return Then([this, id, text, clicked] {
    HWND control = Wnd() != nullptr ? ::GetDlgItem(Wnd(), id) : nullptr;
    if (control == nullptr || !::IsWindowVisible(control)) return false;
    if (!*clicked) {
      tilltest::ClickControl(Wnd(), id);
      *clicked = true;
      return false;  // typed once the click has been taken
    }
    ::SendMessageW(control, EM_SETSEL, 0, -1);
    pelk::testing::TypeText(text);
    return true;
  });
}

WizardScript& WizardScript::Shot(const std::string& name) {
  return Then([this, name] {
    ::UpdateWindow(Wnd());
    pelk::testing::CaptureWindowImage(Wnd()).SaveShot(name + ".png");
    return true;
  });
}

WizardScript& WizardScript::Close() {
  // The message is only posted, so the step counts as done before the wizard closes.
  return Then([this] { return ::PostMessageW(Wnd(), WM_COMMAND, IDCANCEL, 0) != FALSE; });
}

INT_PTR WizardScript::Run() {
  const INT_PTR result = wizard_.DoModal();
  EXPECT_FALSE(timedOut_) << "cancelled when the time bound passed";
  // With 5 steps queued and next_ at 3, the message reports 2 steps that did not run.
  EXPECT_TRUE(Finished()) << steps_.size() - next_ << " steps did not run";
  return result;
}

// One pass over seen, moving on in wanted at each match. For seen {A, B, C}, wanted {A, C} gives
// true; {C, A} stops at 1 of 2 and gives false. An empty wanted gives true.
bool WizardScript::InOrder(const std::vector<std::wstring>& seen, const std::vector<std::wstring>& wanted) {
  size_t at = 0;
  for (const std::wstring& text : seen)
    if (at < wanted.size() && text == wanted[at]) ++at;
  return at == wanted.size();
}

LRESULT CALLBACK WizardScript::OnGetMessage(int code, WPARAM wParam, LPARAM lParam) {
  if (g_script != nullptr) g_script->Record();
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void WizardScript::Record() {
  HWND wnd = Wnd();
  if (wnd == nullptr || !::IsWindow(wnd)) return;
  const std::wstring status = ElementText(wnd, ids::kStatus);
  // Compares with the last entry only, so A, A, B, A is kept as A, B, A.
  if (statuses_.empty() || statuses_.back() != status) statuses_.push_back(status);
  const std::wstring name = ElementText(wnd, ids::kStepName);
  if (stepNames_.empty() || stepNames_.back() != name) stepNames_.push_back(name);
}

bool WizardScript::Idle() {
  Record();
  HWND active = ::GetActiveWindow();
  // An active window owned by the wizard is handled before the steps, so no step runs while a
  // message box is up.
  if (active != nullptr && Wnd() != nullptr && active != Wnd() && ::GetWindow(active, GW_OWNER) == Wnd()) {
    // A message box of the wizard.
    std::wstring text;
    for (const std::wstring& run : pelk::testing::AnswerMessageBox(active)) text += run;
    boxes_.push_back(text);
    return true;
  }
  // Emptied on each pass so that the journal does not grow while the wizard runs.
  gdi::TakeDrawJournal();
  // At most one step completes per idle call, which lets the messages it caused be handled before
  // the next.
  if (next_ < steps_.size() && steps_[next_]()) {
    ++next_;
    return true;
  }
  return false;
}

}  // namespace cashier::wizardtest
