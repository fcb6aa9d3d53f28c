// A headless window bound to a Win32 proxy that holds the live instance tree
// of a small skin: the posted actions lay the tree out, draw it into the
// memory DC and the window's paint shows it; a resize lays it out again; the
// colour style's greyscale matrix greys what is shown.
#include <memory>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "skin/tests/wnd_pxy_fixture.h"

namespace {

using pelk::testing::InkBounds;
using pelk::testing::PixelRect;
using pxy_test::Box;
using pxy_test::TestPxy;

// A white window with a red fill at (10, 20), 30 by 15, and a blue mark kept
// 10 pixels from the right edge.
const wchar_t kSkin[] =
    L"<theme><manifest/><dswindow>"
    L"<window name=\"pad\"><property bkcolor=\"RGB(255,255,255)\"/>"
    L"<rect id=\"fill\" name=\"fill\" left=\"10\" top=\"20\" width=\"30\" height=\"15\" "
    L"bkcolor=\"RGB(200,0,0)\"/>"
    L"<rect id=\"mark\" name=\"mark\" left=\"default:right,-30\" right=\"default:right,-10\" top=\"60\" "
    L"height=\"10\" bkcolor=\"RGB(0,0,200)\"/>"
    L"</window>"
    L"<window name=\"parts\"><property bkcolor=\"RGB(255,255,255)\"/>"
    L"<rect id=\"a\" left=\"10\" top=\"20\" width=\"30\" height=\"15\" ctlpart=\"p1\"/>"
    L"<rect id=\"b\" left=\"100\" top=\"5\" width=\"20\" height=\"10\" ctlpart=\"p2\"/>"
    L"</window>"
    L"<window name=\"framed\"><property bkcolor=\"RGB(255,255,255)\" nctop=\"20\"/>"
    L"<rect id=\"bar\" left=\"0\" top=\"0\" width=\"50\" height=\"20\" bkcolor=\"RGB(0,200,0)\" "
    L"disparea=\"nc\"/>"
    L"<rect id=\"body\" left=\"10\" top=\"30\" width=\"50\" height=\"40\" bkcolor=\"RGB(200,0,0)\" "
    L"disparea=\"client\"/>"
    L"<rect id=\"spill\" left=\"100\" top=\"-10\" width=\"20\" height=\"20\" bkcolor=\"RGB(0,0,200)\" "
    L"disparea=\"client\"/>"
    L"</window>"
    L"<window name=\"glass\"><property bkcolor=\"RGB(0,0,200)\" layered=\"true\"/></window>"
    L"</dswindow></theme>";

// Captured images give pixels as 0xRRGGBB, so 200 red is 0xC80000. GetPixel returns a COLORREF,
// which has red in the low byte, so the probes on a DC below use RGB() and not these constants.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xC80000;
constexpr uint32_t kBlue = 0x0000C8;

class PxyPaintTest : public pxy_test::PxyWindowTest {
 protected:
  void SetUp() override {
    PxyWindowTest::SetUp();
    ASSERT_EQ(set.GetTempXML()->LoadXmlText(kSkin), QVS_OK);
  }
  // The proxy holds pointers to the window and the skin set, so it is freed while both still
  // exist, before the base class destroys the windows.
  void TearDown() override {
    proxy.reset();
    PxyWindowTest::TearDown();
  }
  // A 200 by 150 window with the skin applied and its posted actions run.
  HWND Skinned(const wchar_t* window = L"pad", DWORD style = WS_POPUP | WS_VISIBLE) {
    HWND hwnd = Make(style);
    proxy = std::make_unique<TestPxy>(&set, hwnd, window);
    CQVSObject* info = set.FindWindowObj(window, L'-');
    EXPECT_NE(info, nullptr);
    EXPECT_EQ(proxy->LoadSkinCtrl(info), 1);
    EXPECT_EQ(proxy->ApplySkin(hwnd), 1);
    // Loading and applying the skin only post the work; layout and drawing happen as the window
    // procedure handles the posted actions. Run also empties the action list, so a later Run in a
    // test returns just what that test caused.
    Run();
    return hwnd;
  }
  // Where a colour shows in the window.
  static PixelRect Where(HWND hwnd, uint32_t color) {
    // The result is x, y, width and height, unlike Box, which gives left, top, right and bottom.
    // It is empty when the colour is nowhere in the window.
    return pelk::testing::ColourBounds(pelk::testing::CaptureWindowImage(hwnd), color);
  }

  CQVSSet set;
  std::unique_ptr<TestPxy> proxy;
};

TEST_F(PxyPaintTest, PostedActionsDrawTheTreeAndPaintShowsIt) {
  HWND hwnd = Skinned();
  // Bits that are still set would mean parts waiting to be drawn, so zero shows that the posted
  // actions finished the work.
  EXPECT_EQ(proxy->GetDrawBits(), 0u);
  EXPECT_GE(proxy->presents, 1);
  EXPECT_EQ(Where(hwnd, kRed), (PixelRect{10, 20, 30, 15}));
  // The mark runs from 200 - 30 = 170 to 200 - 10 = 190, hence 20 wide.
  EXPECT_EQ(Where(hwnd, kBlue), (PixelRect{170, 60, 20, 10}));
  pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(hwnd);
  // The bounds of everything that isn't white run from the fill's top left (10, 20) to the mark's
  // bottom right (190, 70), which is 180 by 50.
  EXPECT_EQ(InkBounds(image, PixelRect{0, 0, 200, 150}, kWhite), (PixelRect{10, 20, 180, 50}))
      << "the rest is the skin's background";
  EXPECT_EQ(Box(proxy->GetMemoryRect()), Box(RECT{0, 0, 200, 150}));
}

TEST_F(PxyPaintTest, ResizeLaysOutAgainAndRefitsTheImage) {
  HWND hwnd = Skinned();
  // The size change sends WM_SIZE, and the fixture's window procedure answers it with
  // RequestRelayout; the new layout is done when Run handles the posted action.
  SetWindowPos(hwnd, nullptr, 0, 0, 260, 120, SWP_NOMOVE | SWP_NOZORDER);
  Run();
  EXPECT_EQ(Box(proxy->GetMemoryRect()), Box(RECT{0, 0, 260, 120}));
  EXPECT_EQ(proxy->GetMemoryDC().GetWidth(), 260);
  // The mark follows the right edge to 260 - 30 = 230, while the fill, placed from the left, stays
  // where it was.
  EXPECT_EQ(Where(hwnd, kBlue), (PixelRect{230, 60, 20, 10}));
  EXPECT_EQ(Where(hwnd, kRed), (PixelRect{10, 20, 30, 15}));
}

TEST_F(PxyPaintTest, TwoElementInvalidationsBeforeTheLoopInvalidateTheirUnionOnce) {
  Skinned(L"parts");
  // Applying the skin recorded invalidations of its own, which would spoil the count below.
  proxy->invalidated.clear();
  // These calls collect the areas and leave the window alone until the queue runs. The elements
  // cover (10, 20, 40, 35) and (100, 5, 120, 15), so the one rectangle that comes out is (10, 5,
  // 120, 35).
  EXPECT_EQ(proxy->InvalidateElement(nullptr, L"p1", TRUE), 1);
  EXPECT_EQ(proxy->InvalidateElement(nullptr, L"p2", TRUE), 1);
  EXPECT_EQ(Run().front(), QVS_PXYACT_REDRAW);
  ASSERT_EQ(proxy->invalidated.size(), 1u);
  EXPECT_EQ(Box(proxy->invalidated[0]), Box(RECT{10, 5, 120, 35}));
}

TEST_F(PxyPaintTest, HidingAnElementRepaintsItsOldAreaOnce) {
  HWND hwnd = Skinned();
  proxy->invalidated.clear();
  CQVSDrawElementInst* fill = proxy->GetInstance()->FindInstance(L"fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->SetVisible(FALSE, 0, 0), QVS_OK);
  Run();
  ASSERT_EQ(proxy->invalidated.size(), 1u);
  // The state change realizes the whole tree, so the invalidation holds the old area.
  const RECT old{10, 20, 40, 35};
  RECT both;
  // The union equals the invalidated rectangle just when that rectangle already contains the old
  // area, so a larger one passes too.
  UnionRect(&both, &proxy->invalidated[0], &old);
  EXPECT_EQ(Box(both), Box(proxy->invalidated[0]));
  EXPECT_TRUE(Where(hwnd, kRed).Empty());
  EXPECT_EQ(Where(hwnd, kBlue), (PixelRect{170, 60, 20, 10}));
}

TEST_F(PxyPaintTest, TreeRequestsCarryTheTreesDirtyRectangleOrTheWholeWindow) {
  Skinned();
  CQVSCtrlInst* tree = proxy->GetInstance();
  proxy->invalidated.clear();
  tree->RequestUpdate();
  EXPECT_TRUE(Run().empty()) << "nothing dirty: nothing posted";

  struct Case {
    RECT dirty;
    RECT invalidated;
  };
  // A dirty rectangle is passed on as it is; an empty one stands for the whole 200 by 150 window,
  // not for nothing to do.
  for (const Case& c : {Case{RECT{5, 5, 15, 12}, RECT{5, 5, 15, 12}}, Case{RECT{}, RECT{0, 0, 200, 150}}}) {
    proxy->invalidated.clear();
    tree->DirtyRect() = c.dirty;
    tree->RequestUpdateRect(nullptr, FALSE, FALSE);
    // The request takes the rectangle over and empties it at once, before the queue runs, so the
    // next round starts with nothing left over.
    EXPECT_TRUE(IsRectEmpty(&tree->DirtyRect()));
    EXPECT_EQ(Run().front(), QVS_PXYACT_REDRAW);
    ASSERT_EQ(proxy->invalidated.size(), 1u);
    EXPECT_EQ(Box(proxy->invalidated[0]), Box(c.invalidated));
  }
}

TEST_F(PxyPaintTest, MarginsKeepClientDrawingOutOfTheNonClientPart) {
  HWND hwnd = Skinned(L"framed");
  // The 20-pixel top margin moves client elements down: the body's top goes from 30 to 50. The
  // blue one would cover rows 10 to 30, and cutting it at 20 leaves 10 rows. The green bar belongs
  // to the margin part and stays at the top.
  EXPECT_EQ(Where(hwnd, 0x00C800), (PixelRect{0, 0, 50, 20}));
  EXPECT_EQ(Where(hwnd, kRed), (PixelRect{10, 50, 50, 40})) << "client elements stand in the content area";
  EXPECT_EQ(Where(hwnd, kBlue), (PixelRect{100, 20, 20, 10})) << "what spills above the content is cut";
}

// A view that does not start at the skin's origin: the memory DC holds the
// skin from (5, 10), and the margin part lands there as the client part does.
TEST_F(PxyPaintTest, MarginPartLandsInPlaceWhenTheImageDoesNotStartAtTheOrigin) {
  Skinned(L"framed");
  // The view keeps its size and moves its origin. Setting the member tells the proxy nothing, so
  // the relayout is asked for by hand.
  proxy->view = RECT{5, 10, 205, 160};
  proxy->RequestRelayout(nullptr);
  Run();
  ASSERT_EQ(Box(proxy->GetMemoryRect()), Box(RECT{5, 10, 205, 160}));
  ASSERT_EQ(proxy->GetDrawBits(), 0u);
  HDC image = proxy->GetMemoryDC().GetSafeHdc();
  struct Probe {
    POINT skin;
    COLORREF color;
  };
  // An image pixel is the skin point less (5, 10), so (59, 89), the body's last pixel, is read at
  // (54, 79). The point (50, 15) lies just right of the bar and would turn green if the bar were
  // drawn at the image's corner without that shift.
  for (const Probe& p : {Probe{{44, 19}, RGB(0, 200, 0)}, Probe{{5, 10}, RGB(0, 200, 0)},
                         Probe{{50, 15}, RGB(255, 255, 255)}, Probe{{59, 89}, RGB(200, 0, 0)}})
    EXPECT_EQ(GetPixel(image, p.skin.x - 5, p.skin.y - 10), p.color) << p.skin.x << "," << p.skin.y;
}

// Drawn band by band, the margin part keeps the background under its
// elements as the whole drawing does.
TEST_F(PxyPaintTest, BandedDrawingKeepsTheBackgroundInTheMarginPart) {
  // The derived type is there to reach m_nDrawMode. Skinned makes a plain TestPxy, so this test
  // repeats its steps and sets the mode before the skin is applied, which makes the first drawing
  // a banded one.
  struct BandedPxy : TestPxy {
    using TestPxy::TestPxy;
    void DrawInBands() { m_nDrawMode = 2; }
  };
  HWND hwnd = Make();
  auto banded = std::make_unique<BandedPxy>(&set, hwnd, L"framed");
  banded->DrawInBands();
  ASSERT_EQ(banded->LoadSkinCtrl(set.FindWindowObj(L"framed", L'-')), 1);
  ASSERT_EQ(banded->ApplySkin(hwnd), 1);
  Run();
  ASSERT_EQ(banded->GetDrawBits(), 0u) << "one band covers the whole view";
  HDC image = banded->GetMemoryDC().GetSafeHdc();
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // The point (150, 10) is in the margin strip beyond the bar, where the skin's white background
  // has to survive; (150, 100) is the same check in the client part.
  for (const Probe& p : {Probe{10, 10, RGB(0, 200, 0)}, Probe{150, 10, RGB(255, 255, 255)},
                         Probe{59, 89, RGB(200, 0, 0)}, Probe{150, 100, RGB(255, 255, 255)}})
    EXPECT_EQ(GetPixel(image, p.x, p.y), p.color) << p.x << "," << p.y;
  proxy = std::move(banded);
}

TEST_F(PxyPaintTest, LayeredSkinShowsThroughTheLayeredWindowCall) {
  HWND hwnd = Skinned(L"glass");
  // Make creates the window without extended styles, so the layered style can only have come from
  // applying a skin marked layered.
  EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  ASSERT_FALSE(proxy->invalidated.empty());
  // Four times -1 is how TestPxy records a null rectangle.
  EXPECT_EQ(Box(proxy->invalidated.back()), Box(RECT{-1, -1, -1, -1})) << "the whole window";
  EXPECT_EQ(proxy->GetDrawBits(), 0u);
}

// The window lies inside a 1-pixel border and a 20-pixel caption: the
// window paint copies the whole view, the client paint only the client part.
TEST_F(PxyPaintTest, WindowAndClientPaintsPlaceTheImage) {
  Skinned(L"pad", WS_POPUP | WS_CAPTION | WS_VISIBLE);
  HDC screen = GetDC(nullptr);
  CQVMemDC target;
  ASSERT_EQ(target.Create(screen, 200, 150), 1);
  ReleaseDC(nullptr, screen);
  struct Probe {
    int x, y;
    COLORREF color;
  };
  // The skin has no green, so a pixel that is still green afterwards was not touched by the paint.
  target.FillColorRect(0, 0, 200, 150, RGB(0, 255, 0));
  EXPECT_EQ(proxy->PaintWindow(target, 0), 1);
  // Window paint uses skin points directly: (10, 20) is the fill's first pixel, (9, 20) the
  // background beside it and (189, 69) the mark's last pixel.
  for (const Probe& p :
       {Probe{10, 20, RGB(200, 0, 0)}, Probe{9, 20, RGB(255, 255, 255)}, Probe{189, 69, RGB(0, 0, 200)}})
    EXPECT_EQ(GetPixel(target, p.x, p.y), p.color) << "window " << p.x << "," << p.y;
  // Wipes the first paint, so that the client paint is judged by its own pixels.
  target.FillColorRect(0, 0, 200, 150, RGB(0, 255, 0));
  EXPECT_EQ(proxy->PaintClient(target, 0), 1);
  // Client points are skin points less (1, 21), so (188, 48) is again the mark's last pixel and
  // the fill's top row is hidden by the frame. The client area is 198 by 128, so (198, 128) is the
  // first point past its corner and stays green.
  for (const Probe& p : {Probe{9, 0, RGB(200, 0, 0)}, Probe{8, 0, RGB(255, 255, 255)},
                         Probe{188, 48, RGB(0, 0, 200)}, Probe{198, 128, RGB(0, 255, 0)}})
    EXPECT_EQ(GetPixel(target, p.x, p.y), p.color) << "client " << p.x << "," << p.y;
}

TEST_F(PxyPaintTest, GreyscaleColourStyleGreysTheShownImage) {
  HWND hwnd = Skinned();
  ASSERT_EQ(proxy->SetSkinProp(L"bkcolor", L"RGB(200,0,0)"), QVS_OK);
  ASSERT_EQ(proxy->SetSkinProp(L"colorstyle", L"gray"), QVS_OK);
  proxy->RequestUpdate(QVS_DRAW_BACKGROUND, nullptr, FALSE, FALSE, TRUE, FALSE);
  Run();
  // 0.299 * 200 of the red background in every channel.
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(hwnd);
  // This point is clear of both the fill and the mark, so it shows the background alone.
  const uint32_t grey = image.Pixel(100, 140);
  EXPECT_EQ(grey >> 16, grey & 0xFF);
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
  // 0.299 * 200 is 59.8; the tolerance of 2 leaves room for rounding.
  EXPECT_NEAR(static_cast<int>(grey & 0xFF), 60, 2);

  ASSERT_EQ(proxy->SetSkinProp(L"colorstyle", L"global"), QVS_OK);
  // This repaints the window without asking for a new drawing. Plain red comes back, so the image
  // in memory kept its colours and the grey was applied while it was being shown.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
  Run();
  EXPECT_EQ(pelk::testing::CaptureWindowImage(hwnd).Pixel(100, 140), 0xC80000u)
      << "no recolouring target yet: a plain copy";
}

}  // namespace
