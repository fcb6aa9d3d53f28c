// Showing, checking, enabling and naming elements through the host's calls: each
// change is seen on the screen or in the drawn texts, a call that changes
// nothing asks for no update, and a burst of changes is painted once.
#include <functional>
#include <string>

#include "skin/instances/element_instance.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_pxy.h"

namespace api_skin {
namespace {

// Drives the host's element calls against a skinned till dialog and checks each change from the
// outside: the return code, the matching query, a pixel of a screen capture, the journal of drawn
// texts or the element's property. Most calls come in two forms, one taking an element handle and
// one taking a window and a path, and the tests mix them to show that both reach the same element.
// The fixture supplies the dialog, its proxy and the skin, so each test that uses them builds the
// dialog first. Texts can be read from the journal only after it has been enabled.
class ApiElementStateTest : public ApiSkinTest {
 protected:
  // Update requests the dialog's proxy has queued and not yet run.
  int Pending() const { return static_cast<CQVSWndPxy*>(pxy)->GetPendingInvalidations(); }
  bool Drawn(const std::vector<std::wstring>& texts, const wchar_t* text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Reads a property straight from the instance behind the handle, bypassing the host's calls. The
  // cast is unchecked, so the handle must be a live draw element instance.
  std::wstring Prop(void* element, const wchar_t* name, const wchar_t* child = nullptr) {
    CQVString value;
    static_cast<CQVSDrawElementInst*>(element)->GetProp(name, &value, child);
    return value.GetString();
  }
};

TEST_F(ApiElementStateTest, VisibilityShowsAndHidesOnTheScreen) {
  ASSERT_NE(TillDialog(), nullptr);
  void* logo = Element(L"logo");
  EXPECT_EQ(qvsIsElementVisible(dlg, nullptr, L"logo", nullptr), 1);

  // The visibility it already has: 15 in both forms and no update.
  const int before = Pending();
  EXPECT_EQ(qvsSetElementVisible(logo, 1, nullptr, 1), QVS_E_CREATEFAILED);
  EXPECT_EQ(qvsSetElementVisible(dlg, nullptr, L"logo", 1, nullptr, 1), QVS_E_CREATEFAILED);
  // Compared with the count taken before the calls, not with zero, because requests from building
  // the dialog may still be queued.
  EXPECT_EQ(Pending(), before);

  // Captures anew on every call, so each step is judged by the screen after its own change. The
  // sampled point lies on the logo, which is red while shown.
  const auto red = [&] {
    const pelk::testing::ScreenImage image = Capture();
    return image.Pixel(At(178, 16, 1, 1).x, At(178, 16, 1, 1).y) == kRed;
  };
  // The order matters, since a toggle's result depends on the step before: the logo goes 1, 0, 1,
  // 0, 1. The flag is always the logo's state, not the target's, so the last step, which hides the
  // label inside "save", still expects true.
  struct Step {
    const char* name;
    std::function<int()> call;
    bool visible;
  } const steps[] = {
      {"hide by element", [&] { return qvsSetElementVisible(logo, 0, nullptr, 1); }, false},
      {"show by path", [&] { return qvsSetElementVisible(dlg, nullptr, L"logo", 1, nullptr, 1); }, true},
      {"toggle", [&] { return qvsToggleElementVisible(dlg, nullptr, L"logo", nullptr, 1); }, false},
      {"toggle back", [&] { return qvsToggleElementVisible(dlg, nullptr, L"logo", nullptr, 1); }, true},
      {"hide a group's child", [&] { return qvsSetElementVisible(Element(L"save"), 0, L"label", 1); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Fatal, because a failed step would leave the logo in the wrong state for the toggles that
    // follow.
    ASSERT_EQ(s.call(), QVS_OK);
    EXPECT_EQ(qvsIsElementVisible(dlg, nullptr, L"logo", nullptr), s.visible ? 1 : 0);
    EXPECT_EQ(red(), s.visible);
  }
  // The path "save/label" names the same child that the last step reached as element "save" with
  // child "label".
  EXPECT_EQ(qvsIsElementVisible(dlg, nullptr, L"save/label", nullptr), 0);
  // Only the green of the group is left where its white label was.
  EXPECT_TRUE(pelk::testing::InkBounds(Capture(), At(10, 90, 60, 24), 0x008000).Empty());
}

// Two windows made from one skin window share its definition; a text set in
// one is that window's own.
TEST_F(ApiElementStateTest, TwoWindowsOfOneSkinWindowKeepTheirOwnTexts) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND first = dlg;
  HWND second = MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{220, 10, 420, 150});
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(qvsSkinWindow(skin, second, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
  pelk::testing::Pump();
  // Looks the element up afresh in the given window, so the answer comes from that window's own
  // instance. If the lookup finds nothing, the untouched string is returned instead of following a
  // null pointer.
  auto text = [](HWND window, const wchar_t* path) {
    void* element = nullptr;
    qvsFindElement(window, nullptr, path, nullptr, &element);
    CQVString out;
    if (element != nullptr) static_cast<CQVSDrawElementInst*>(element)->GetText(&out, nullptr);
    return std::wstring(out.GetString());
  };
  ASSERT_EQ(qvsSetElementText(first, nullptr, L"status", L"Paid", nullptr, 1), QVS_OK);
  // Both texts are set before either is read; if the windows shared one text, both would now read
  // "Busy".
  ASSERT_EQ(qvsSetElementText(second, nullptr, L"status", L"Busy", nullptr, 1), QVS_OK);
  EXPECT_EQ(text(first, L"status"), L"Paid");
  EXPECT_EQ(text(second, L"status"), L"Busy");
  // The skin's own text stays where nothing was set, and setting it back counts as a change.
  EXPECT_EQ(text(second, L"title"), L"Till 1");
  ASSERT_EQ(qvsSetElementText(first, nullptr, L"status", L"Ready", nullptr, 1), QVS_OK);
  EXPECT_EQ(text(first, L"status"), L"Ready");
  EXPECT_EQ(text(second, L"status"), L"Busy");
  DestroyWindow(second);
}

TEST_F(ApiElementStateTest, CheckAndEnableFollowTheirProperties) {
  ASSERT_NE(TillDialog(), nullptr);
  // A checked element answers 0x80, not 1 as the visible and enabled queries do, so a caller must
  // not compare the result with 1.
  EXPECT_EQ(qvsIsElementChecked(Element(L"pay/cash"), nullptr), 0x80);
  EXPECT_EQ(qvsIsElementChecked(Element(L"pay"), L"card"), 0);
  EXPECT_EQ(qvsIsElementEnabled(dlg, nullptr, L"save", nullptr), 1);

  ASSERT_EQ(qvsSetElementChecked(dlg, nullptr, L"pay/card", 1, nullptr, 1), QVS_OK);
  ASSERT_EQ(qvsSetElementEnabled(dlg, nullptr, L"save", 0, nullptr, 1), QVS_OK);
  EXPECT_EQ(Prop(Element(L"pay/card"), L"check"), L"true");
  const pelk::testing::ScreenImage image = Capture();
  // This point is on the "card" member, which is drawn light until it is checked; the dark colour
  // proves the change was painted as well as stored.
  EXPECT_EQ(image.Pixel(At(70, 60, 1, 1).x, At(70, 60, 1, 1).y), kChecked);
  EXPECT_EQ(qvsIsElementChecked(dlg, nullptr, L"pay/card", nullptr), 0x80);
  EXPECT_EQ(qvsIsElementEnabled(Element(L"save"), nullptr), 0);
  EXPECT_EQ(qvsIsElementEnabled(dlg, nullptr, L"save", nullptr), 0);
}

TEST_F(ApiElementStateTest, TextsReachTheScreen) {
  gdi::EnableDrawJournal(true);
  ASSERT_NE(TillDialog(), nullptr);
  Capture();
  DrawnTexts();

  // The text it already shows: 19 and no update.
  const int before = Pending();
  // The same code also answers a text set on an image, as the cases below show, so by itself it
  // doesn't tell "unchanged" from "takes no text".
  EXPECT_EQ(qvsSetElementText(Element(L"title"), L"Till 1", nullptr, 1), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(Pending(), before);

  // Each call is wrapped in a function so that it runs inside the loop, just before its own
  // capture. Failures differ by what is missing: a child of a found element, a whole path, or the
  // element handle itself.
  struct Case {
    const char* name;
    std::function<int()> call;
    int code;
    const wchar_t* drawn;  // the text then on the screen, or null
  } const cases[] = {
      {"text element", [&] { return qvsSetElementText(Element(L"title"), L"Till 2", nullptr, 1); }, QVS_OK,
       L"Till 2"},
      {"group's child", [&] { return qvsSetElementText(Element(L"save"), L"Store", L"label", 1); }, QVS_OK,
       L"Store"},
      {"missing child", [&] { return qvsSetElementText(Element(L"save"), L"x", L"ghost", 1); },
       QVS_E_NOTFOUND, nullptr},
      {"image", [&] { return qvsSetElementText(Element(L"logo"), L"x", nullptr, 1); }, QVS_E_NOTSUPPORTED,
       nullptr},
      {"by path", [&] { return qvsSetElementText(dlg, nullptr, L"status", L"Paid", nullptr, 1); }, QVS_OK,
       L"Paid"},
      {"missing path", [&] { return qvsSetElementText(dlg, nullptr, L"ghost", L"x", nullptr, 1); },
       QVS_E_WNDNOTFOUND, nullptr},
      {"null element", [&] { return qvsSetElementText(static_cast<void*>(nullptr), L"x", nullptr, 1); },
       QVS_E_NULLARG, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.code);
    Capture();
    const std::vector<std::wstring> texts = DrawnTexts();
    // A failed call has no text to look for, so only its code is checked.
    if (c.drawn != nullptr) {
      EXPECT_TRUE(Drawn(texts, c.drawn));
    }
  }
  // A group's own text is its "text" property.
  EXPECT_EQ(qvsSetElementText(dlg, nullptr, L"pay", L"Payment", nullptr, 0), QVS_OK);
  EXPECT_EQ(Prop(Element(L"pay"), L"text"), L"Payment");
}

TEST_F(ApiElementStateTest, TheHostedButtonTakesTheText) {
  ASSERT_NE(TillDialog(), nullptr);
  HWND ok = GetDlgItem(dlg, kOkButtonId);
  ASSERT_NE(ok, nullptr);
  ASSERT_EQ(qvsSetElementText(dlg, nullptr, L"okhost", L"Pay now", nullptr, 1), QVS_OK);
  wchar_t buffer[32] = {};
  // Asks the real button window for its caption, which shows that the text set by path went
  // through the element to the control it hosts.
  GetWindowTextW(ok, buffer, 32);
  EXPECT_STREQ(buffer, L"Pay now");
  // Through the element the text is the element's "text"; the same again changes nothing.
  EXPECT_EQ(qvsSetElementText(Element(L"okhost"), L"Close", nullptr, 1), QVS_OK);
  EXPECT_EQ(qvsSetElementText(Element(L"okhost"), L"Close", nullptr, 1), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(Prop(Element(L"okhost"), L"text"), L"Close");
}

TEST_F(ApiElementStateTest, TooltipsAndMissingPathsByTheSkinInstance) {
  ASSERT_NE(TillDialog(), nullptr);
  // Must exist before the failing calls below, whose log line is searched for at the end.
  LogCapture log(folder);
  EXPECT_EQ(qvsSetElementTooltip(dlg, nullptr, L"save", L"Store the order", nullptr), QVS_OK);
  EXPECT_EQ(Prop(Element(L"save"), L"tooltip"), L"Store the order");
  EXPECT_EQ(qvsSetElementTooltip(dlg, nullptr, L"ghost", L"x", nullptr), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(qvsSetElementVisible(dlg, nullptr, L"ghost", 0, nullptr, 1), QVS_E_WNDNOTFOUND);
  // The searched text has to match the engine's line letter for letter, spelling included. Either
  // of the two "ghost" calls may have written it.
  EXPECT_NE(log.Text().find("cannot find elemen instance:this=dlg,path=ghost"), std::string::npos);
}

TEST_F(ApiElementStateTest, LookupsOfWhatIsNotThere) {
  ASSERT_NE(TillDialog(), nullptr);
  // A valid window that carries no skin. It gives QVS_E_NOTFOUND, while a skinned window with an
  // unknown path gives QVS_E_WNDNOTFOUND.
  HWND other = GetDesktopWindow();
  // The calls run while the table is being filled, top to bottom; the loop only compares. The
  // queries answer a plain 0 for a missing or null element, the same as for a hidden, unchecked or
  // disabled one, while the setters return an error code.
  struct Case {
    const char* name;
    int code;
    int expected;
  } const cases[] = {
      {"visible, missing", qvsIsElementVisible(dlg, nullptr, L"ghost", nullptr), 0},
      {"checked, missing", qvsIsElementChecked(dlg, nullptr, L"ghost", nullptr), 0},
      {"enabled, missing", qvsIsElementEnabled(dlg, nullptr, L"ghost", nullptr), 0},
      {"checked, null", qvsIsElementChecked(nullptr, nullptr), 0},
      {"enabled, null", qvsIsElementEnabled(nullptr, nullptr), 0},
      {"visible, null", qvsSetElementVisible(nullptr, 1, nullptr, 1), QVS_E_NULLARG},
      {"check, missing", qvsSetElementChecked(dlg, nullptr, L"ghost", 1, nullptr, 1), QVS_E_WNDNOTFOUND},
      {"enable, missing", qvsSetElementEnabled(dlg, nullptr, L"ghost", 1, nullptr, 1), QVS_E_WNDNOTFOUND},
      {"toggle, missing", qvsToggleElementVisible(dlg, nullptr, L"ghost", nullptr, 1), QVS_E_WNDNOTFOUND},
      {"not skinned", qvsSetElementChecked(other, nullptr, L"pay", 1, nullptr, 1), QVS_E_NOTFOUND},
      {"text, not skinned", qvsSetElementText(other, nullptr, L"title", L"x", nullptr, 1), QVS_E_NOTFOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;
}

// Counts the dialog's WM_PAINT messages while installed.
int g_paints = 0;
// The procedure that CountingProc displaced. It is a global because a window procedure is a plain
// callback and can't capture anything.
WNDPROC g_dialogProc = nullptr;
// Passes every message on, WM_PAINT included: an unhandled paint would leave the area invalid and
// Windows would keep sending the message, spoiling the count.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) ++g_paints;
  return CallWindowProcW(g_dialogProc, hwnd, message, wParam, lParam);
}

TEST_F(ApiElementStateTest, ABurstOfChangesIsPaintedOnce) {
  gdi::EnableDrawJournal(true);
  ASSERT_NE(TillDialog(), nullptr);
  Capture();
  DrawnTexts();
  g_paints = 0;
  // Installed after skinning, so it sits in front of the skin's procedure. No message is
  // dispatched to it before the old procedure is stored.
  g_dialogProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));

  void* title = Element(L"title");
  void* status = Element(L"status");
  // Even numbers go to the title and odd ones to the status, so the last texts are "Order 198" and
  // "Order 199". Each text is new to its element; a repeated one would return QVS_E_NOTSUPPORTED
  // and stop the test.
  for (int i = 0; i < 200; ++i) {
    const std::wstring text = L"Order " + std::to_wstring(i);
    ASSERT_EQ(qvsSetElementText(i % 2 == 0 ? title : status, text.c_str(), nullptr, 1), QVS_OK);
  }
  EXPECT_EQ(g_paints, 0);  // nothing is painted while the host is still changing
  // The loop dispatches no messages, and Windows merges invalid areas into one WM_PAINT, delivered
  // once the queue is otherwise empty.
  pelk::testing::Pump();
  const std::vector<std::wstring> texts = DrawnTexts();
  // Restored only after pumping, or the paint would go uncounted.
  SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogProc));

  EXPECT_EQ(g_paints, 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Order 198"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Order 199"), 1);
  // Texts that don't start with "Order ", such as the button label, pass. A leftover like "Order
  // 57" fails, since it would mean an intermediate state had been painted.
  for (const std::wstring& text : texts)
    EXPECT_TRUE(text.rfind(L"Order ", 0) != 0 || text == L"Order 198" || text == L"Order 199") << text;
}

}  // namespace
}  // namespace api_skin
