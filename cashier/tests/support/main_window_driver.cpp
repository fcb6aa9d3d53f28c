/*
 * Runs a test's script inside the modal loop of the main window. Run blocks in DoModal while the
 * idle step installed by the constructor calls Idle; each turn checks the deadline first, then
 * answers a box over the main window, and otherwise tries the current step, moving next_ on once
 * it returns true. The test's own code waits in Run meanwhile, so the steps are queued beforehand.
 * A watchdog thread keeps the loop turning once time is up.
 */
#include "cashier/tests/support/main_window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/order/dlg_input_customer.h"
#include "cashier/shell/cashier_app.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/dialog_template.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {

void RegisterChildTemplate(UINT id) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  // Leaves a template that is already there alone, so repeated calls with one id are harmless.
  if (::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG) != nullptr) return;
  ui::DialogTemplateBuilder(WS_CHILD, RECT{0, 0, 200, 100}, L"")
      .Font(9, L"宋体")
      .Register(module, MAKEINTRESOURCEW(id));
}

namespace {

// Catches what a handler sets instead of passing it to a menu or control, as the probe has
// neither. A handler that never calls SetCheck leaves checked at -1, which differs from an
// explicit 0.
struct ProbeCmdUI : CCmdUI {
  void Enable(BOOL on) override {
    state.enabled = on != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int check) override { state.checked = check; }
  CommandState state;
};

}  // namespace

CommandState ProbeCommand(CPelkCashierDlg& dlg, UINT id) {
  ProbeCmdUI probe;
  probe.m_nID = id;
  probe.DoUpdate(&dlg, FALSE);
  return probe.state;
}

std::wstring FloatMessage() {
  CPelkCashierApp* app = GetCashierApp();
  return app != nullptr ? std::wstring(app->GetFloatMsg().GetMessage().GetString()) : L"";
}

bool FloatShown() {
  CPelkCashierApp* app = GetCashierApp();
  return app != nullptr && app->GetFloatMsg().GetSafeHwnd() != nullptr &&
         app->GetFloatMsg().IsWindowVisible();
}

MainScript::MainScript() {
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  // The callback holds this, so the destructor has to take it out again and the script cannot be
  // copied.
  pelk::testing::SetIdleStep([this] { return Idle(); });
}

MainScript::~MainScript() {
  pelk::testing::SetIdleStep(nullptr);
  gdi::EnableDrawJournal(false);
}

MainScript& MainScript::Then(std::function<bool()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

MainScript& MainScript::Until(std::function<bool()> condition) { return Then(std::move(condition)); }

MainScript& MainScript::TypeLogin(CPelkCashierDlg& dlg, const std::wstring& name,
                                  const std::wstring& password) {
  const struct {
    int id;
    std::wstring text;
  } fields[] = {{1018, name}, {1019, password}};
  for (const auto& f : fields) {
    Then([&dlg, id = f.id] {
      ClickControl(dlg.GetSafeHwnd(), id);
      return true;
    });
    // Returns false until the click has moved the focus, and is then tried again on a later turn;
    // typing earlier would send the text to another field. The old content is selected and deleted
    // first, so the name or password replaces it. id and text are captured by value because fields
    // is gone when the step runs.
    Then([&dlg, id = f.id, text = f.text] {
      if (::GetFocus() != ::GetDlgItem(dlg.GetSafeHwnd(), id)) return false;
      ::SendDlgItemMessageW(dlg.GetSafeHwnd(), id, EM_SETSEL, 0, -1);
      pelk::testing::KeyDown(VK_DELETE);
      pelk::testing::KeyUp(VK_DELETE);
      pelk::testing::TypeText(text);
      return true;
    });
  }
  return Then([] {
    pelk::testing::Key(VK_RETURN);
    return true;
  });
}

MainScript& MainScript::End(CDialog& dlg) {
  return Then([&dlg] {
    dlg.EndDialog(IDCANCEL);
    return true;
  });
}

INT_PTR MainScript::Run(CPelkCashierDlg& dlg) {
  CPelkCashierApp* app = GetCashierApp();
  CWnd* saved = app != nullptr ? app->m_pMainWnd : nullptr;
  if (app != nullptr) app->m_pMainWnd = &dlg;
  // Added last but rotated to the front: steps A, B and this one become this one, A, B. main_ is
  // therefore set before a step of the test runs, and the deadline and box handling in Idle start
  // to work from then on.
  Then([this, &dlg] {
    main_ = dlg.GetSafeHwnd();
    return true;
  });
  // The window's own first step: note it once it exists.
  std::rotate(steps_.rbegin(), steps_.rbegin() + 1, steps_.rend());
  dlg_ = &dlg;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Wakes a loop that sleeps past the deadline, so the idle step can end it.
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    while (!done.wait_for(lock, std::chrono::seconds(1), [&] { return finished; }))
      if (std::chrono::steady_clock::now() > deadline_ && main_ != nullptr)
        ::PostMessageW(main_, WM_NULL, 0, 0);
  });
  const INT_PTR result = dlg.DoModal();
  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  // The thread uses the local mutex, condition and flag, so it must be joined before Run returns.
  done.notify_all();
  watchdog.join();
  dlg_ = nullptr;
  main_ = nullptr;
  // A quit ends the loop and is posted again for the loop outside: take it here.
  MSG msg;
  quit = false;
  while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) quit = true;
  if (app != nullptr) app->m_pMainWnd = saved;
  EXPECT_EQ(next_, steps_.size()) << "the main window's loop ended before step " << next_;
  return result;
}

bool MainScript::BoxShown(const std::wstring& text) const {
  return std::find(boxTexts_.begin(), boxTexts_.end(), text) != boxTexts_.end();
}

bool MainScript::Idle() {
  // Until main_ is set, deadline_ may still hold its default value, which lies in the past; the
  // null check keeps that from counting as a timeout.
  if (std::chrono::steady_clock::now() > deadline_ && main_ != nullptr) {
    if (dlg_ != nullptr) {
      ADD_FAILURE() << "the script did not finish in time; stopped at step " << next_;
      dlg_->EndDialog(IDABORT);
      // Cleared so that later turns, still past the deadline, neither report the failure again nor
      // end the dialog twice.
      dlg_ = nullptr;
    }
    // A dialog or box still open over the main window runs a loop of its own,
    // which the main window's end does not stop: end those too, top first.
    HWND top = ::GetActiveWindow();
    if (top != nullptr && top != main_ && ::IsWindowVisible(top)) {
      if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(top)))
        dialog->EndDialog(IDABORT);
      else
        pelk::testing::AnswerMessageBox(top);
    }
    return true;
  }
  HWND active = ::GetActiveWindow();
  // Boxes come before steps, so with answerBoxes set a step is not tried while a message box is
  // active.
  if (answerBoxes && main_ != nullptr && active != nullptr && active != main_ && ::IsWindowVisible(active)) {
    if (dynamic_cast<CDlgInputCustomer*>(CWnd::FromHandlePermanent(active)) == nullptr) {  // a message box
      for (std::wstring& text : pelk::testing::AnswerMessageBox(active, boxKey))
        boxTexts_.push_back(std::move(text));
      ++boxes;
      return true;
    }
    // With cancelMemberInput off, control falls through to the steps, which can then work the
    // member dialog themselves.
    if (cancelMemberInput) {
      pelk::testing::Key(VK_ESCAPE);
      ++memberInputs;
      return true;
    }
  }
  if (next_ < steps_.size() && steps_[next_]()) {
    ++next_;
    return true;
  }
  return false;
}

}  // namespace cashier::tilltest
