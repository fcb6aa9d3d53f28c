// Notifications of the till dialog through the exports: where they go, by
// which message, and the custom message routed through an MFC window's
// WM_NOTIFY handlers.
#include "platform/afx/win/wnd.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_pxy.h"
#include "testing/ui/ui_input.h"

namespace api_skin {
namespace {

// What a recording window saw, in order: a notification (by WM_NOTIFY or the
// custom message) or a command.
struct Event {
  HWND to;
  UINT message;  // WM_NOTIFY, the custom message or WM_COMMAND
  // NMHDR::code is unsigned, so the cast to int makes the click code compare as -1802 again. For a
  // command the whole wParam is kept, so a nonzero high word would fail the comparison too.
  int code;      // the notification's code, or the command's wParam
};
// One list serves every window that uses EventDlgProc, which keeps the order of arrival across
// windows. It outlives a test, so it has to be cleared before each recording.
std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

// The message number is read anew on each call because tests change it while windows exist. The
// check against 0 matters: with no message set, a plain message 0 would otherwise match and its
// lParam be read as an NMHDR.
INT_PTR CALLBACK EventDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  const UINT custom = qvsGetNotifyMessage();
  if (msg == WM_NOTIFY || (custom != 0 && msg == custom))
    Events().push_back(Event{dlg, msg, static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code)});
  else if (msg == WM_COMMAND)
    Events().push_back(Event{dlg, msg, static_cast<int>(wParam)});
  return skinned_dialog::RecordingDlgProc(dlg, msg, wParam, lParam);
}

class ApiNotifyTest : public ApiSkinTest {
 protected:
  void SetUp() override {
    ApiSkinTest::SetUp();
    Events().clear();
    // The setting belongs to no window, so destroying the dialog does not undo a change; TearDown
    // writes this saved value back.
    message = qvsGetNotifyMessage();
  }
  void TearDown() override {
    qvsSetNotifyMessage(message);
    ApiSkinTest::TearDown();
  }
  // The procedure is swapped in after the dialog is made, so messages from its creation are not
  // recorded. Null means the dialog could not be made.
  HWND RecordingDialog() {
    if (TillDialog() == nullptr) return nullptr;
    SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&EventDlgProc));
    return dlg;
  }
  // A real click in the middle of the command element "save".
  void ClickSave() {
    // The point is in client coordinates, while Click is given screen ones. Pump then handles the
    // queued input, so the events are there when the caller looks.
    POINT at{40, 102};
    ClientToScreen(dlg, &at);
    pelk::testing::Click(at.x, at.y);
    pelk::testing::Pump();
  }
  UINT message = 0;
};

TEST_F(ApiNotifyTest, MessageAndWindowSettings) {
  EXPECT_NE(message, 0u);
  EXPECT_EQ(message, RegisterWindowMessageW(L"QVS_MSG_NOTIFY"));
  EXPECT_EQ(qvsSetNotifyMessage(0xC321), QVS_OK);
  EXPECT_EQ(qvsGetNotifyMessage(), 0xC321u);

  ASSERT_NE(RecordingDialog(), nullptr);
  HWND other = MakeDialog();
  // Each call returns the window set before it, so these lines depend on their order: null at
  // first, then `other`, then null again after the reset. The second call names the same target by
  // proxy instead of by window.
  EXPECT_EQ(qvsSetNotifyWindow(dlg, nullptr, other), nullptr);
  EXPECT_EQ(qvsSetNotifyWindow(nullptr, pxy, nullptr), other);
  EXPECT_EQ(qvsSetNotifyWindow(dlg, nullptr, nullptr), nullptr);
  EXPECT_EQ(qvsSetNotifyWindow(other, nullptr, dlg), nullptr) << "not skinned";

  auto* proxy = static_cast<CQVSWndPxy*>(pxy);
  struct Case {
    const char* what;
    int (*enable)(HWND, void*, int);
    DWORD flag;
  } const cases[] = {
      {"custom notify", qvsEnableCustomNotifyMessage, QVS_PXYF_NOTIFYMSG},
      {"element command notify", qvsEnableElementCommandNotify, QVS_PXYF_ELMCMDNOTIFY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set through the window and cleared through the proxy, to show that both ways reach the same
    // flag.
    EXPECT_EQ(c.enable(dlg, nullptr, 1), QVS_OK);
    EXPECT_EQ(proxy->GetFlags() & c.flag, c.flag);
    EXPECT_EQ(c.enable(nullptr, pxy, 0), QVS_OK);
    EXPECT_EQ(proxy->GetFlags() & c.flag, 0u);
    EXPECT_EQ(c.enable(other, nullptr, 1), QVS_E_NOTFOUND);
  }
}

// A click on the command element tells the notify window -1802 and then sends
// the dialog its command.
TEST_F(ApiNotifyTest, ClickOnACommandElementNotifiesThenCommands) {
  struct Case {
    const char* what;
    bool custom;
    bool noMessage;
    bool otherWindow;
  } const cases[] = {
      {"WM_NOTIFY to the dialog", false, false, false},
      {"the custom message", true, false, false},
      {"another notify window", false, false, true},
      {"custom mode without a message: dropped", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log(folder);
    ASSERT_NE(RecordingDialog(), nullptr);
    HWND other = MakeDialog(WS_POPUP, RECT{200, 200, 260, 240});
    SetWindowLongPtrW(other, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&EventDlgProc));
    qvsEnableCustomNotifyMessage(dlg, nullptr, c.custom ? 1 : 0);
    // Written in every round, since a 0 left by one case would carry over to the next; the
    // dialog's own settings start afresh with each new dialog.
    qvsSetNotifyMessage(c.noMessage ? 0 : message);
    if (c.otherWindow) qvsSetNotifyWindow(dlg, nullptr, other);
    // Leaves out whatever the windows received while being set up.
    Events().clear();
    ClickSave();

    std::vector<Event> want;
    // For "another notify window" the list is -1802 to `other`, then the command to the dialog.
    // Without a message only the command remains, so one event is expected.
    if (!c.noMessage)
      want.push_back(Event{c.otherWindow ? other : dlg, c.custom ? message : WM_NOTIFY, QVS_NM_CLICK});
    want.push_back(Event{dlg, WM_COMMAND, static_cast<int>(kSaveCommand)});
    // Must stop the test on a mismatch, because the loop below indexes Events() by the size of
    // `want`.
    ASSERT_EQ(Events().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(Events()[i].to, want[i].to) << i;
      EXPECT_EQ(Events()[i].message, want[i].message) << i;
      EXPECT_EQ(Events()[i].code, want[i].code) << i;
    }
    const bool logged = log.Text().find("s_uNotifyMsg not defined!") != std::string::npos;
    EXPECT_EQ(logged, c.noMessage) << log.Text();
    DestroyWindow(other);
    DestroyWindow(dlg);
  }
}

// An MFC window with one WM_NOTIFY entry, for control 7 and the click code.
class CNotifyHost : public CWnd {
 public:
  int clicks = 0;
  // The 42 lets the test see that the handler's result travels back to the caller.
  void OnClick(NMHDR*, LRESULT* result) {
    ++clicks;
    *result = 42;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotifyHost, CWnd)
ON_NOTIFY(QVS_NM_CLICK, 7, OnClick)
END_MESSAGE_MAP()

TEST_F(ApiNotifyTest, HandleNotifyMessageRoutesTheLowWordOfTheCode) {
  // With the code -1802 (0xFFFFF8F6) this is 0xF8F6, so the second case sends 0x0001F8F6 and the
  // third 0x0000F8F6; both must still reach the entry.
  const UINT low = static_cast<WORD>(QVS_NM_CLICK);
  struct Case {
    const char* what;
    UINT_PTR id;
    UINT code;
    bool handled;
  } const cases[] = {
      {"the code as sent", 7, static_cast<UINT>(QVS_NM_CLICK), true},
      {"other high bits", 7, 0x00010000u | low, true},
      {"only the low word", 7, low, true},
      {"another code", 7, static_cast<UINT>(QVS_NM_UPDATECMDUI), false},
      {"another control", 8, static_cast<UINT>(QVS_NM_CLICK), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new host for each case starts the click count at 0.
    CNotifyHost host;
    NMHDR header{nullptr, c.id, c.code};
    LRESULT result = 0;
    // The second argument is 0 in every case, so the control id can only come from the header. An
    // unhandled notification must leave `result` at 0.
    EXPECT_EQ(qvsHandleNotifyMessage(&host, 0, reinterpret_cast<LPARAM>(&header), &result) != 0, c.handled);
    EXPECT_EQ(host.clicks, c.handled ? 1 : 0);
    EXPECT_EQ(result, c.handled ? 42 : 0);
  }
}

}  // namespace
}  // namespace api_skin
