// The proxy's mouse road under real input: hover fills come and go, a click
// pressed and released on one command element is told to the host (-1802)
// and sent as WM_COMMAND unless the host takes it.
#include "skin/api/qvs_api.h"
#include "skin/tests/pxy_input_fixture.h"

namespace pxy_input {
namespace {

using pelk::testing::CaptureWindowImage;
using pelk::testing::InkBounds;
using pelk::testing::MouseButton;
using pelk::testing::MoveMouse;
using pelk::testing::PixelRect;
using pelk::testing::Pump;

// Drives a skinned window with simulated mouse input and checks both sides of the result: the
// pixels the window shows and what the host has recorded. Each test opens a host through the
// fixture, turns skin points into screen points, moves or presses there, and then reads the host's
// heard and commands lists or the cursor. A test that clicks more than once on one host must
// account for the lists still holding earlier entries.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr RECT kPlace{100, 100, 300, 200};

// The first Pump lets the window work through the press before the pointer moves on, and the
// second lets it finish with the release, so callers can check the host's lists at once. Equal
// points make a plain click.
void Press(POINT from, POINT to) {
  MoveMouse(from.x, from.y);
  MouseButton(1, true);
  Pump();
  MoveMouse(to.x, to.y);
  MouseButton(1, false);
  Pump();
}

// The picture is polled through WaitFor because a fill may come or go some time after the move
// that causes it.
TEST_F(PxyInputTest, HoverFillAppearsAndGoes) {
  Host* host = Open(L"pane", kPlace);
  const PixelRect window{0, 0, 200, 100};
  auto ink = [&] { return InkBounds(CaptureWindowImage(host->hwnd), window, kWhite); };
  ASSERT_TRUE(WaitFor([&] { return ink().Empty(); })) << "nothing but the background before the mouse comes";

  const POINT over = Screen(host, 20, 15);
  MoveMouse(over.x, over.y);
  EXPECT_TRUE(WaitFor([&] { return ink() == PixelRect{10, 10, 40, 20}; }));

  const POINT away = Screen(host, 180, 90);
  MoveMouse(away.x, away.y);
  EXPECT_TRUE(WaitFor([&] { return ink().Empty(); }));

  MoveMouse(over.x, over.y);
  ASSERT_TRUE(WaitFor([&] { return !ink().Empty(); }));
  // Here no later move inside the window can clear the fill: x 900 and y 700 lie outside kPlace,
  // which ends at 300 and 200.
  MoveMouse(900, 700);  // leaves the window
  EXPECT_TRUE(WaitFor([&] { return ink().Empty(); }));
}

TEST_F(PxyInputTest, ClickOnOneCommandIsToldThenSentUnlessTheHostTakesIt) {
  struct Case {
    const char* what;
    LRESULT clickAnswer;
    std::vector<UINT> commands;
  } const cases[] = {
      {"host answers 0: the command goes out", 0, {101}},
      {"host takes the click: no command", 1, {}},
  };
  Host* host = Open(L"pane", kPlace);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One host serves both cases, so what the first click left must go before the second is
    // counted.
    host->heard.clear();
    host->commands.clear();
    host->clickAnswer = c.clickAnswer;
    const POINT ok = Screen(host, 70, 15);
    Press(ok, ok);
    // Must stop the test on failure, since the next lines index the first record.
    ASSERT_EQ(host->heard.size(), 1u);
    EXPECT_EQ(host->heard[0].code, QVS_NM_CLICK);
    EXPECT_EQ(host->heard[0].element, L"ok");
    EXPECT_EQ(host->heard[0].value1, 101u);
    EXPECT_EQ(host->commands, c.commands);
  }
}

TEST_F(PxyInputTest, AClickOnAMadeElementIsToldByTheNameItWasMadeWith) {
  Host* host = Open(L"pane", kPlace);
  // Made from "print" over it: the host tells such elements apart by their names.
  void* made = nullptr;
  ASSERT_EQ(qvsCreateElement(host->hwnd, host->pxy->GetInstance(), L"print", QVS_ELMTYPE_GROUP, L"print.copy",
                             static_cast<const wchar_t*>(nullptr), &made),
            QVS_OK);
  Pump();
  const POINT at = Screen(host, 130, 60);
  Press(at, at);
  // Two elements lie under the point, yet only one notification may come: the upper one's, with
  // its own name and command 103.
  ASSERT_EQ(host->heard.size(), 1u);
  EXPECT_EQ(host->heard[0].element, L"print.copy");
  EXPECT_EQ(host->heard[0].value1, 103u);
}

// The lists are not cleared between the three presses, because each must leave them empty.
TEST_F(PxyInputTest, PressOnOneCommandReleaseOnAnotherSendsNothing) {
  Host* host = Open(L"pane", kPlace);
  Press(Screen(host, 70, 15), Screen(host, 120, 15));
  EXPECT_TRUE(host->heard.empty());
  EXPECT_TRUE(host->commands.empty());
  // Nor does a press outside every command released on one.
  Press(Screen(host, 180, 90), Screen(host, 120, 15));
  EXPECT_TRUE(host->heard.empty());
  EXPECT_TRUE(host->commands.empty());
  // Nor one released on another element with the same command.
  Press(Screen(host, 70, 15), Screen(host, 175, 15));
  EXPECT_TRUE(host->heard.empty());
  EXPECT_TRUE(host->commands.empty());
}

TEST_F(PxyInputTest, ClickOnAMenuElementIsToldWithItsMenuAndSendsNoCommand) {
  Host* host = Open(L"pane", kPlace);
  const POINT opts = Screen(host, 70, 55);
  Press(opts, opts);
  ASSERT_EQ(host->heard.size(), 1u);
  EXPECT_EQ(host->heard[0].code, QVS_NM_CLICK);
  EXPECT_EQ(host->heard[0].element, L"opts");
  EXPECT_EQ(host->heard[0].menu, L"optionsmenu");
  EXPECT_TRUE(host->commands.empty());
}

TEST_F(PxyInputTest, CursorIsTheElementsElseTheControls) {
  struct Case {
    const wchar_t* window;
    POINT skin;
    LPCWSTR cursor;
  } const cases[] = {
      {L"pane", {120, 15}, IDC_HAND},    // the element's own
      {L"pane", {180, 90}, IDC_CROSS},   // no element: the control's
      {L"quiet", {180, 90}, IDC_IBEAM},  // neither: the window class's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skin.x << "," << c.skin.y);
    Host* host = Open(c.window, kPlace);
    const POINT at = Screen(host, c.skin.x, c.skin.y);
    MoveMouse(at.x, at.y);
    Pump();
    // LoadCursorW with a null instance returns the shared system cursor, so comparing handles is
    // enough to tell the shapes apart.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    // Takes the pointer out of the window, so the next case's move enters from outside.
    MoveMouse(900, 700);
    Pump();
  }
}

TEST_F(PxyInputTest, SkinThatDisablesCommandNotifySendsTheCommandAlone) {
  Host* host = Open(L"quiet", kPlace);
  // An answer of 1 would hold the command back if the host were asked, so the command's arrival
  // shows that it was not.
  host->clickAnswer = 1;
  const POINT ok = Screen(host, 70, 15);
  Press(ok, ok);
  EXPECT_TRUE(host->heard.empty());
  EXPECT_EQ(host->commands, std::vector<UINT>{101});
}

}  // namespace
}  // namespace pxy_input
