// The table dialogs' tests: the room fixture's till and main window, logged
// in (orders need the cashier and the waiter of the runtime), with the
// dialogs opened and answered by the test's own steps.
#pragma once

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/room/dialog_steps.h"
#include "cashier/tests/support/room_env.h"
#include "foundation/ui/ui_manager.h"

namespace cashier::roomtest {

class RoomDialogTest : public tilltest::RoomViewTest {
 protected:
  void SetUp() override {
    tilltest::RoomViewTest::SetUp();
    // The dialogs' boxes are the steps' business.
    script_.answerBoxes = false;
  }
  tilltest::MainScript& LoggedIn() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] { return dlg_.IsLoggedIn() != FALSE; });
  }
  // A step: f runs with the dialog's window; the floating message is
  // emptied first, so that Alerted sees only what f brings about, and put
  // away, so that it covers no button f clicks.
  static std::function<bool()> With(ModalRun& run, std::function<void(HWND)> f) {
    return [&run, f = std::move(f)] {
      PELKAutoAlert(L" ");
      if (CPelkCashierApp* app = GetCashierApp()) app->GetFloatMsg().ShowWindow(SW_HIDE);
      f(run.hwnd());
      return true;
    };
  }
  // Until the floating message shows the text.
  static std::function<bool()> Alerted(std::wstring text) {
    return [text = std::move(text)] { return tilltest::FloatMessage() == text; };
  }
};

}  // namespace cashier::roomtest
