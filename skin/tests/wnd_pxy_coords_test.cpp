// A window proxy's coordinates: skin, window, client and screen points of a
// framed window at two screen densities (the proxy's scale stays 100, so
// skin and window coordinates agree), and the Win32 proxy's window queries.
#include <string>

#include "platform/ui/metrics.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/tests/wnd_pxy_fixture.h"
#include "skin/window/wnd_mang.h"

namespace {

using pxy_test::Box;

class PxyCoordsTest : public pxy_test::PxyWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The density is set before QvsInitScreenMetrics so that the metrics are taken at the test's
  // value, and both come before the test body makes its window and proxy.
  void SetUp() override {
    PxyWindowTest::SetUp();
    ui::SetScreenDpi(GetParam());
    QvsInitScreenMetrics();
  }
  // The windows go first, while the test's density still holds. The density and the metrics
  // outlive the fixture, so they are put back to 96 for whatever test runs next.
  void TearDown() override {
    PxyWindowTest::TearDown();
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  CQVSSet set;
};

INSTANTIATE_TEST_SUITE_P(Dpi, PxyCoordsTest, ::testing::Values(96, 144), ::testing::PrintToStringParamName());

// The window lies at (40, 30), 200 by 150, its client area inside a 1-pixel
// border and a 20-pixel caption.
TEST_P(PxyCoordsTest, SkinClientAndScreenPoints) {
  // WS_CAPTION makes the fixture's window procedure carve out the frame, which puts the client
  // origin at skin point (1, 21).
  HWND hwnd = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE);
  CQVSWin32Pxy proxy(&set, hwnd, L"coords");
  struct Row {
    POINT skin, client, screen;
  };
  // Client is skin minus (1, 21) and screen is skin plus (40, 30): (10, 25) gives (9, 4) and (50,
  // 55). The last row is the bottom right pixel of the 200 by 150 window, which lies outside the
  // client area.
  const Row rows[] = {
      {{0, 0}, {-1, -21}, {40, 30}},
      {{10, 25}, {9, 4}, {50, 55}},
      {{199, 149}, {198, 128}, {239, 179}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.skin.x << "," << r.skin.y);
    // Both corners hold the same point, so the rectangle conversion is tested as a point
    // conversion and must move the two corners alike.
    RECT rc{r.skin.x, r.skin.y, r.skin.x, r.skin.y};
    proxy.SkinToClient(&rc);
    EXPECT_EQ(Box(rc), Box(RECT{r.client.x, r.client.y, r.client.x, r.client.y}));
    rc = RECT{r.skin.x, r.skin.y, r.skin.x, r.skin.y};
    proxy.SkinToScreen(&rc);
    EXPECT_EQ(Box(rc), Box(RECT{r.screen.x, r.screen.y, r.screen.x, r.screen.y}));
    // The way back starts from the table's numbers, not from the result above, so equal and
    // opposite errors in the two directions can't cancel out.
    int x = r.screen.x, y = r.screen.y;
    proxy.ScreenToSkin(&x, &y);
    EXPECT_EQ(x, r.skin.x);
    EXPECT_EQ(y, r.skin.y);
    x = r.client.x, y = r.client.y;
    proxy.ClientToSkin(&x, &y);
    EXPECT_EQ(x, r.skin.x);
    EXPECT_EQ(y, r.skin.y);
    x = r.skin.x, y = r.skin.y;
    proxy.SkinToWindow(&x, &y);
    EXPECT_EQ(x, r.skin.x);
    EXPECT_EQ(y, r.skin.y);
  }
  RECT rc;
  ASSERT_TRUE(proxy.GetViewRect(&rc));
  EXPECT_EQ(Box(rc), Box(RECT{0, 0, 200, 150})) << "a window proxy's view starts at (0, 0)";
  ASSERT_TRUE(proxy.GetSkinRect(&rc));
  EXPECT_EQ(Box(rc), Box(RECT{0, 0, 200, 150}));
  ASSERT_TRUE(proxy.GetVisibleRect(&rc));
  EXPECT_EQ(Box(rc), Box(RECT{0, 0, 200, 150}));
  // The whole client area is 198 by 128, which is 200 less 2 and 150 less 22; moved by (1, 21) it
  // ends at (199, 149).
  rc = RECT{0, 0, 198, 128};
  proxy.ClientRectToWindow(&rc);
  EXPECT_EQ(Box(rc), Box(RECT{1, 21, 199, 149}));
}

TEST_P(PxyCoordsTest, WindowQueries) {
  HWND top = Make(WS_POPUP | WS_VISIBLE);
  // Make doesn't record a window that has a parent, so this one goes when its parent is destroyed.
  HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, top, 7, L"Apply");
  CQVSWin32Pxy topProxy(&set, top, nullptr);
  CQVSWin32Pxy childProxy(&set, child, nullptr);
  EXPECT_EQ(topProxy.GetNotifyWnd(), top) << "a top-level window notifies itself";
  EXPECT_EQ(childProxy.GetNotifyWnd(), top);

  struct Find {
    const wchar_t* name;
    int id;
    HWND found;
  };
  // A name match ignores case and is enough even with the wrong id, as "APPLY" with 99 shows. With
  // a null name the id decides, and a null name with id 0 finds nothing.
  for (const Find& f : {Find{L"", 0, nullptr}, Find{nullptr, 0, nullptr}, Find{L"apply", 0, child},
                        Find{nullptr, 7, child}, Find{L"APPLY", 99, child}, Find{L"other", 99, nullptr}}) {
    EXPECT_EQ(topProxy.FindChildWindow(f.name, f.id), f.found)
        << (f.name ? f.name : L"(null)") << " " << f.id;
  }

  // Without a window to invalidate the answer is FALSE, for a rectangle as well as for null.
  CQVSWin32Pxy unbound(&set, nullptr, nullptr);
  const RECT r{0, 0, 5, 5};
  EXPECT_FALSE(unbound.InvalidatePxyRect(&r, TRUE));
  EXPECT_FALSE(unbound.InvalidatePxyRect(nullptr, FALSE));
}

// Only the foreground window's family is in front, except a window placed
// right under the desktop, which always counts.
TEST_P(PxyCoordsTest, InForegroundFollowsTheTopWindowsLastPopup) {
  HWND front = Make(WS_POPUP | WS_VISIBLE);
  HWND frontChild = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, front);
  HWND back = Make(WS_POPUP | WS_VISIBLE, RECT{300, 30, 400, 130});
  HWND underDesktop = Make(WS_CHILD | WS_VISIBLE, RECT{500, 30, 600, 130}, GetDesktopWindow());
  // This window has the desktop as its parent, so Make did not record it; without this line
  // TearDown would leave it on the screen for later tests.
  windows_.push_back(underDesktop);
  ASSERT_TRUE(SetForegroundWindow(front));
  // Runs the messages that the change of foreground window queued before the proxies are asked.
  pelk::testing::Pump();
  struct Row {
    HWND hwnd;
    BOOL inFront;
  };
  for (const Row& r : {Row{front, TRUE}, Row{frontChild, TRUE}, Row{back, FALSE}, Row{underDesktop, TRUE}}) {
    CQVSWin32Pxy proxy(&set, r.hwnd, nullptr);
    EXPECT_EQ(proxy.IsInForeground(), r.inFront) << r.hwnd;
  }
}

TEST_P(PxyCoordsTest, PartCodesFromNames) {
  CQVSWin32Pxy proxy(&set, Make(), nullptr);
  struct Case {
    int partIn;
    const wchar_t* name;
    int partOut;
  };
  // A part of 0 is filled in from the name. A part that is already set may stay, as 7 does with
  // "border", or give way to the name's own code, as 13 does to 3 with "hscroll".
  for (const Case c : {Case{7, L"border", 7}, Case{0, L"border", 2}, Case{0, L"vscthumb", 12},
                       Case{13, L"hscroll", 3}, Case{0, L"caption", 1}}) {
    int part = c.partIn;
    // Starts out non-empty, so the check below shows that the call itself emptied it.
    RECT rc{1, 1, 2, 2};
    EXPECT_EQ(proxy.GetPartRect(&part, nullptr, c.name, &rc), QVS_OK);
    EXPECT_EQ(part, c.partOut) << c.partIn << " " << c.name;
    EXPECT_TRUE(IsRectEmpty(&rc));
  }
  int part = 5;
  RECT rc{};
  EXPECT_EQ(proxy.GetPartRect(&part, nullptr, nullptr, &rc), QVS_OK);
  EXPECT_EQ(part, 5);
  EXPECT_EQ(Box(rc), Box(RECT{0, 0, 200, 150})) << "no name: the skin area";
}

// Per side the larger of the non-client and border sizes; a shown and
// enabled bar adds its width on the right or its height at the bottom.
TEST_P(PxyCoordsTest, ContentMarginsFromTheSkin) {
  // For m1 the left margin is the larger of 4 and 6, and the top is 8 because no top border is
  // given. For m2 both bars are shown but the horizontal one is disabled, so the bottom stays 0.
  ASSERT_EQ(set.GetTempXML()->LoadXmlText(
                L"<theme><manifest/><dswindow>"
                L"<window name=\"m1\"><property ncleft=\"4\" borderleft=\"6\" nctop=\"8\"/></window>"
                L"<window name=\"m2\"><property vscroll=\"true\" hscroll=\"true\" enablehscroll=\"false\"/>"
                L"</window>"
                L"</dswindow></theme>"),
            QVS_OK);
  const int bar = g_nQvsVScrollWidth;  // read once when the library loaded
  struct Case {
    const wchar_t* window;
    QVSMARGINS margins;
    BOOL withoutBars;
  };
  // The skin's numbers grow with the density: at 144, 6 becomes 9 and 8 becomes 12. The bar width
  // is left unscaled because it was fixed before the test set its density.
  for (const Case& c : {Case{L"m1", {6 * GetParam() / 96, 8 * GetParam() / 96, 0, 0}, TRUE},
                        Case{L"m2", {0, 0, bar, 0}, FALSE}}) {
    SCOPED_TRACE(c.window);
    CQVSWin32Pxy proxy(&set, Make(), nullptr);
    ASSERT_EQ(proxy.LoadSkinCtrl(set.FindWindowObj(c.window, L'-')), 1);
    QVSMARGINS m{};
    EXPECT_TRUE(proxy.GetContentMargins(&m, 0, TRUE, TRUE, TRUE));
    EXPECT_EQ((std::array<int, 4>{m.left, m.top, m.right, m.bottom}),
              (std::array<int, 4>{c.margins.left, c.margins.top, c.margins.right, c.margins.bottom}));
    RECT rc;
    ASSERT_TRUE(proxy.GetContentRect(&rc));
    // The content is the view less the margins: m1 gives (6, 8, 200, 150) at 96 and (9, 12, 200,
    // 150) at 144.
    EXPECT_EQ(Box(rc), Box(RECT{m.left, m.top, 200 - m.right, 150 - m.bottom}));
    // The result tells whether any margin is left: m2 had nothing but its bar, so it turns FALSE,
    // while m1 keeps its border. This call takes the same m, so it comes after the checks that
    // read it.
    EXPECT_EQ(proxy.GetContentMargins(&m, 0, FALSE, FALSE, FALSE), c.withoutBars);
  }
}

}  // namespace
