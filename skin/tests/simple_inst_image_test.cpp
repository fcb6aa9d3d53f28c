// Image elements on a skinned dialog: paint modes, colour keys, load
// failures and recolouring, by ink bounds and probe pixels.
#include <string>

#include "skin/tests/simple_inst_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_mang.h"

namespace {

using simple_inst::kWhite;
using simple_inst::PixelRect;

constexpr uint32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
// The picture whose pixel tells where it came from: red 20 x column, green 20 x row.
uint32_t Gradient(int x, int y) { return Rgb(20 * x, 20 * y, 0); }
// Nine slices of a 10 x 10 picture with 4-pixel parts: red corners, green edges, blue centre.
uint32_t Slices(int x, int y) {
  const bool edgeX = x < 4 || x >= 6, edgeY = y < 4 || y >= 6;
  return edgeX && edgeY ? Rgb(255, 0, 0) : edgeX || edgeY ? Rgb(0, 255, 0) : Rgb(0, 0, 255);
}

class SimpleInstImageTest : public simple_inst::SimpleInstTest {
 protected:
  void SetUp() override {
    SimpleInstTest::SetUp();
    WritePng(L"grad.png", 10, 10, Gradient);
    WritePng(L"slices.png", 10, 10, Slices);
    WritePng(L"wide.png", 20, 10, [](int, int) { return Rgb(0, 0, 200); });
  }
  // The pictures of SetUp as image resources named after their files.
  static constexpr const char* kPictures =
      "<image id=\"grad\" value=\"grad.png\"/><image id=\"slices\" value=\"slices.png\"/>"
      "<image id=\"wide\" value=\"wide.png\"/>";
  HWND ShowImages(const std::string& elements, const std::string& more = {}) {
    return Show(elements, std::string("<dsimage>") + kPictures + more + "</dsimage>");
  }
  // One image element at (10, 10) of the size with the attributes.
  std::string Image(const char* name, const char* picture, int w, int h, const std::string& attributes) {
    return std::string("<image name=\"") + name + "\" left=\"10\" top=\"10\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" picfile=\"" + picture + "\" " + attributes + "/>";
  }
};

// Nine slices with 4-pixel parts.
constexpr const char* kNineSlices =
    "paintmode=\"stretchpartall\" leftpart=\"4\" toppart=\"4\" rightpart=\"4\" bottompart=\"4\"";

TEST_F(SimpleInstImageTest, PaintModes) {
  struct Case {
    const char* picture;
    int w, h;
    const char* attributes;
    PixelRect ink;  // client coordinates
    int probeX, probeY;
    uint32_t probe;
  };
  const Case cases[] = {
      // Natural size at the aligned place.
      {"grad", 40, 30, "", {10, 10, 10, 10}, 10, 10, Gradient(0, 0)},
      {"grad",
       40,
       30,
       "imghorzalign=\"center\" imgvertalign=\"center\"",
       {25, 20, 10, 10},
       25,
       20,
       Gradient(0, 0)},
      {"grad",
       40,
       30,
       "imghorzalign=\"right\" imgvertalign=\"bottom\"",
       {40, 30, 10, 10},
       49,
       39,
       Gradient(9, 9)},
      // Larger than the area: cut from the aligned place.
      {"grad",
       6,
       6,
       "imghorzalign=\"right\" imgvertalign=\"bottom\"",
       {10, 10, 6, 6},
       10,
       10,
       Gradient(4, 4)},
      {"grad", 6, 6, "", {10, 10, 6, 6}, 15, 15, Gradient(5, 5)},
      {"grad", 40, 30, "paintmode=\"stretch\"", {10, 10, 40, 30}, 10, 10, Gradient(0, 0)},
      // Nine slices: corners at their size, edges and centre stretched.
      {"slices", 30, 30, kNineSlices, {10, 10, 30, 30}, 25, 25, Rgb(0, 0, 255)},
      {"slices", 30, 30, kNineSlices, {10, 10, 30, 30}, 25, 11, Rgb(0, 255, 0)},
      // Parts larger than the area: the corners still show, the middle is skipped.
      {"slices", 6, 6, kNineSlices, {10, 10, 6, 6}, 15, 15, Rgb(255, 0, 0)},
      // Aspect 2:1 into a square: the full width, half the height, aligned.
      {"wide",
       40,
       40,
       "paintmode=\"scale\" imgvertalign=\"center\"",
       {10, 20, 40, 20},
       30,
       30,
       Rgb(0, 0, 200)},
      {"wide",
       40,
       40,
       "paintmode=\"scale\" imgvertalign=\"bottom\"",
       {10, 30, 40, 20},
       30,
       45,
       Rgb(0, 0, 200)},
      // Tiles from the top-left, the last ones cut at the edges.
      {"grad", 25, 15, "paintmode=\"tilefill\"", {10, 10, 25, 15}, 22, 21, Gradient(2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture << " " << c.w << "x" << c.h << " " << c.attributes);
    ASSERT_NE(ShowImages(Image("pic", c.picture, c.w, c.h, c.attributes)), nullptr);
    const auto image = Capture();
    EXPECT_EQ(Ink(image, 0, 0, 100, 80), c.ink);
    EXPECT_EQ(Pixel(image, c.probeX, c.probeY), c.probe);
    DestroyWindow(dlg);
  }
}

TEST_F(SimpleInstImageTest, CachedPictureFollowsTheAreaAndPropertiesButSurvivesARelayout) {
  ASSERT_NE(ShowImages("<image name=\"pic\" left=\"10\" top=\"10\" right=\"default:right,-10\" height=\"20\" "
                       "picfile=\"grad\" paintmode=\"stretch\"/>"),
            nullptr);
  auto* inst = Find<CQVSDrawElementImageInst>(L"pic");
  ASSERT_NE(inst, nullptr);
  const int width = ClientSize(dlg).cx;
  EXPECT_EQ(Ink(Capture(), 0, 0, width, 60), (PixelRect{10, 10, width - 20, 20}));
  ASSERT_TRUE(inst->HasCachedPicture());

  // A wider window: the picture is made again at the new width.
  RECT window{};
  GetWindowRect(dlg, &window);
  SetWindowPos(dlg, nullptr, 0, 0, window.right - window.left + 40, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pelk::testing::Pump();
  ASSERT_EQ(ClientSize(dlg).cx, width + 40);
  auto image = Capture();
  EXPECT_EQ(Ink(image, 0, 0, width + 40, 60), (PixelRect{10, 10, width + 40 - 20, 20}));
  EXPECT_EQ(Pixel(image, width + 40 - 11, 29), Gradient(9, 9));

  // A property of the picture: made again too.
  ASSERT_EQ(inst->SetProp(L"paintmode", L"normal", nullptr, 0), QVS_OK);
  ASSERT_EQ(inst->SetProp(L"cachemode", L"yes", nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  EXPECT_EQ(Ink(Capture(), 0, 0, width + 40, 60), (PixelRect{10, 10, 10, 10}));
}

TEST_F(SimpleInstImageTest, PartsLargerThanTheAreaLeaveOnlyCorners) {
  ASSERT_NE(ShowImages(Image("pic", "slices", 6, 6, kNineSlices)), nullptr);
  const auto image = Capture();
  for (int y = 10; y < 16; ++y)
    for (int x = 10; x < 16; ++x) EXPECT_EQ(Pixel(image, x, y), Rgb(255, 0, 0)) << x << "," << y;
}

TEST_F(SimpleInstImageTest, ColourKeyRemovesOneExactColour) {
  WritePng(L"key.png", 10, 10, [](int x, int) { return x < 5 ? Rgb(255, 0, 255) : Rgb(254, 0, 255); });
  ASSERT_NE(ShowImages(Image("pic", "keyed", 10, 10, ""),
                       "<image id=\"keyed\" value=\"key.png\" transparentcolor=\"RGB(255,0,255)\"/>"),
            nullptr);
  const auto image = Capture();
  EXPECT_EQ(Pixel(image, 12, 15), kWhite);
  EXPECT_EQ(Pixel(image, 17, 15), Rgb(254, 0, 255));
  auto* inst = Find<CQVSDrawElementImageInst>(L"pic");
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->GetClipModeInForce(), 3);
}

TEST_F(SimpleInstImageTest, AFileThatIsNoImageFailsToLoadWithItsLogLines) {
  std::ofstream(folder.NativePath("text.png")) << "not a picture";
  LogCapture log(folder);
  ASSERT_NE(ShowImages(Image("pic", "text", 10, 10, "bkcolor=\"RGB(1,2,3)\""),
                       "<image id=\"text\" value=\"text.png\"/>"),
            nullptr);
  const auto image = Capture();
  auto* inst = Find<CQVSDrawElementImageInst>(L"pic");
  ASSERT_NE(inst, nullptr);
  EXPECT_FALSE(inst->IsLoaded());
  EXPECT_EQ(inst->GetLoadedImage(), nullptr);
  EXPECT_NE(log.Text().find("load image resource text.png failed"), std::string::npos) << log.Text();
  // Only the background it writes is drawn.
  EXPECT_EQ(Ink(image, 0, 0, 100, 80), (PixelRect{10, 10, 10, 10}));
  EXPECT_EQ(Pixel(image, 15, 15), Rgb(1, 2, 3));
}

TEST_F(SimpleInstImageTest, ACacheFileWithoutACacheItemFallsBackToTheResourcesPicture) {
  std::ofstream(folder.NativePath("imagecache.xml")) << "<other/>";  // the cache stays closed
  LogCapture log(folder);
  ASSERT_NE(ShowImages(Image("pic", "grad", 10, 10, "cachefile=\"true\" cachewidth=\"8\" cacheheight=\"8\"")),
            nullptr);
  EXPECT_EQ(Pixel(Capture(), 13, 14), Gradient(3, 4));
  EXPECT_NE(log.Text().find("get image cache failed:id="), std::string::npos) << log.Text();
}

TEST_F(SimpleInstImageTest, GlobalRecolouringChangesARecolourableImageAndClearingRestoresIt) {
  WritePng(L"tone.png", 10, 10, [](int, int) { return Rgb(200, 40, 40); });
  ASSERT_NE(
      ShowImages(
          Image("pic", "tone", 10, 10, "colorstyle=\"global\"") +
              "<image name=\"fixed\" left=\"30\" top=\"10\" width=\"10\" height=\"10\" picfile=\"plain\"/>",
          "<image id=\"tone\" value=\"tone.png\" canadjust=\"true\"/><image id=\"plain\" "
          "value=\"tone.png\"/>"),
      nullptr);
  const uint32_t before = Pixel(Capture(), 15, 15);
  EXPECT_EQ(before, Rgb(200, 40, 40));
  ASSERT_EQ(g_qvsWndMang.SetHls(120, -1, -1), QVS_OK);
  pelk::testing::Pump();
  auto image = Capture();
  EXPECT_NE(Pixel(image, 15, 15), before);
  EXPECT_EQ(Pixel(image, 35, 15), before);  // not recolourable
  ASSERT_EQ(g_qvsWndMang.ClearHls(), QVS_OK);
  pelk::testing::Pump();
  EXPECT_EQ(Pixel(Capture(), 15, 15), before);
}

}  // namespace
