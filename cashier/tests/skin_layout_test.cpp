// The till's windows laid out at 1024x768 and 1366x768 on the headless
// screen: placed as the till places them, nothing outside its window, no
// overlapping controls, no cut text, touch sizes met; and each check seen
// failing on a planted fault of a small fixture skin.
#include <gtest/gtest.h>

#include "cashier/skin_ids/all_windows.h"
#include "cashier/tests/fixture_skin.h"
#include "cashier/tests/screen_layout.h"
#include "cashier/tests/skin_session.h"
#include "platform/ui/theme.h"

namespace cashier::skin_tests {
namespace {

struct ScreenSize {
  int width;
  int height;
};

constexpr ScreenSize kSizes[] = {{1024, 768}, {1366, 768}};

// Builds the last part of each test's name: {1366, 768} gives "at1366x768". googletest accepts
// only letters, digits and underscores here, which SizeName's "x" satisfies, and the two names
// must differ.
std::string SizeParamName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return "at" + SizeName(info.param.width, info.param.height);
}

class SkinLayoutTest : public SkinSuite, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // If the screen cannot be opened, the fatal failure inside UseHeadlessScreen makes googletest
  // skip the test body.
  void SetUp() override { UseHeadlessScreen(GetParam().width, GetParam().height); }
};

TEST_P(SkinLayoutTest, EveryWindowOfTheTillIsLaidOutForTouch) {
  // The skin is loaded once for the suite, so both sizes lay out the same loaded skin.
  void* skin = TillSkin();
  ASSERT_NE(skin, nullptr);
  // Stays null when no listed window is called "main". The names are compared as text, because
  // comparing the pointers would tell nothing.
  const skin_ids::SkinWindowIds* main = nullptr;
  for (const skin_ids::SkinWindowIds* ids : skin_ids::AllSkinWindows())
    if (std::wstring(ids->name) == L"main") main = ids;
  const Breaches found =
      LayOutWindows(skin, skin_ids::AllSkinWindows(), main, GetParam().width, GetParam().height);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

// The fixture's main window, view and dialog pass every check.
TEST_P(SkinLayoutTest, TheFixtureSkinPasses) {
  void* skin = fixture::LoadFixture(Scratch().NativePath("clean"));
  ASSERT_NE(skin, nullptr);
  const skin_ids::SkinWindowIds* windows[] = {&fixture::kMain, &fixture::kView, &fixture::kDialog};
  const Breaches found = LayOutWindows(skin, windows, &fixture::kMain, GetParam().width, GetParam().height);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinLayoutTest, ::testing::ValuesIn(kSizes), SizeParamName);

// One planted fault in the fixture's dialog, and what the breach must say.
struct Planted {
  const char* name;
  // The dialog's markup, handed to LoadFixture in place of the clean one.
  std::string dialog;
  // A part of Breach::what, not the whole text, so a case quotes only the words that identify its
  // fault.
  std::string expected;
  // Only the small text case changes this, to 12, and its expected message quotes that number.
  int textPixels = 16;
};

// Runs at one fixed size because the expected messages contain screen coordinates and "1024x768".
// As a suite of its own it also has its own engine session and scratch folder.
class PlantedLayoutTest : public SkinSuite {
 protected:
  void SetUp() override { UseHeadlessScreen(1024, 768); }
};

TEST_F(PlantedLayoutTest, EachFaultIsReportedWithWindowSizeAndWhat) {
  using namespace fixture;
  const std::string longTitle = "A much longer order title";
  // At takes left, top, width and height within the dialog, while the messages give screen
  // coordinates. The dialog's origin is (312, 234), so At(300, 240, 180, 44) is reported as
  // (612,474)-(792,518). The control no element places shows the same origin plus (4000, 4000),
  // with a size of 40x40. The narrow picker is 80 wide and its button 28, so the button starts at
  // 80 - 28 = 52. A change to the fixture's dialog size or position therefore changes these texts.
  const Planted cases[] = {
      {"overlapping controls", Dialog(DialogElements() + PushButton("other", 1002, At(250, 120, 120, 48))),
       "controls 1001 "},
      {"a text longer than its box", Dialog(DialogElements(Title(At(10, 10, 60, 40), longTitle))),
       "text \"A much longer order title\" drawn 201x19 is cut by its element title"},
      {"a text cut short by an ellipsis",
       Dialog(DialogElements(Title(At(10, 10, 60, 40), longTitle, "ellipsis=\"true\""))),
       "text \"A much longer order title\" of title needs"},
      {"a low button element",
       Dialog(DialogElements(Title(), CommandButton("save", kSaveCmd, At(10, 100, 120, 30)))),
       "button save (command 32791) is 30 px high"},
      {"a low button window",
       Dialog(DialogElements(Title(), Save(), PushButton("ok", kOkId, At(200, 100, 120, 30)))),
       "button 1001 is 30 px high"},
      {"small text", Dialog(DialogElements()), "text \"Order\" of title is 12 px", 12},
      {"an element outside the window", Dialog(DialogElements(Title(At(350, 10, 200, 40)))),
       "element \"top/title\" at"},
      {"a placed control reaching outside the window",
       Dialog(DialogElements(Title(), Save(), Ok(), PlacedCtrl("date", kDateId, At(300, 240, 180, 44)))),
       "control 1050 at (612,474)-(792,518) outside the window"},
      {"a placed control no element places", Dialog(DialogElements(Title(), Save(), Ok(), "")),
       "control 1050 at (4312,4234)-(4352,4274) outside"},
      {"a dialog larger than the small screen", Dialog(DialogElements(), Size(1100, 300)),
       "is 1100x300, does not fit 1024x768"},
      {"a picker lower than its buttons need",
       Dialog(DialogElements(Title(), Save(), Ok(), PlacedCtrl("date", kDateId, At(200, 240, 180, 24)))),
       "control 1050 buttons are 28 px wide and 24 px high"},
      {"a picker too narrow for its date",
       Dialog(DialogElements(Title(), Save(), Ok(), PlacedCtrl("date", kDateId, At(200, 240, 80, 44)))),
       "its buttons start at 52"},
  };
  // Gives each case its own path in the shared scratch folder, from "planted-layout1" on.
  int n = 0;
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.name);
    void* skin =
        LoadFixture(Scratch().NativePath("planted-layout" + std::to_string(++n)), c.dialog, c.textPixels);
    // Ends the whole test, so the cases after a fixture that fails to load are not run; the trace
    // above names the case.
    ASSERT_NE(skin, nullptr);
    const skin_ids::SkinWindowIds* windows[] = {&kDialog};
    const Breaches found = LayOutWindows(skin, windows, nullptr, 1024, 768);
    // One breach has to match in window, size and text together. Other breaches are allowed, since
    // one planted fault can break several checks.
    bool seen = false;
    for (const Breach& b : found)
      seen |= Narrow(b.window) == "fixdlg" && b.size == "1024x768" &&
              b.what.find(c.expected) != std::string::npos;
    EXPECT_TRUE(seen) << "expected \"" << c.expected << "\" among:\n" << Describe(found);
  }
}

// The layer's lists, grid, scroll bars and picker pass in the touch theme;
// in the classic one (text-high rows, 17-pixel bars) each is reported.
TEST_F(PlantedLayoutTest, LayerControlsBelowAFingersSizeAreReported) {
  using namespace fixture;
  void* skin = LoadFixture(Scratch().NativePath("planted-layer"), LayerControlsDialog());
  ASSERT_NE(skin, nullptr);
  const skin_ids::SkinWindowIds* windows[] = {&kLayerControls};
  // The touch theme goes first as the control run: once it passes, the breaches found below can
  // only come from the change of theme.
  const Breaches clean = LayOutWindows(skin, windows, nullptr, 1024, 768);
  EXPECT_TRUE(clean.empty()) << Describe(clean);

  const ui::Theme touch = ui::CurrentTheme();
  ui::SetTheme(ui::ClassicTheme());
  const Breaches found = LayOutWindows(skin, windows, nullptr, 1024, 768);
  // Put back before the expectations, because the theme is shared by the process and the tests
  // that follow measure with it.
  ui::SetTheme(touch);
  for (const char* expected :
       {"control 1060 has rows", "control 1061 has rows", "control 1060 vertical scroll bar is 17 px thick",
        "control 1061 vertical scroll bar is 17 px thick", "control 1050 buttons are 17 px wide"}) {
    bool seen = false;
    for (const Breach& b : found) seen |= b.what.find(expected) != std::string::npos;
    EXPECT_TRUE(seen) << "expected \"" << expected << "\" among:\n" << Describe(found);
  }
}

// A keypad key must be 64 pixels square, where other buttons need 44 high.
TEST_F(PlantedLayoutTest, ASmallKeypadKeyIsReported) {
  // The key is 60 wide and 64 high: enough for an ordinary button, four pixels too narrow for a
  // keypad key.
  void* skin = fixture::LoadFixture(Scratch().NativePath("planted-keypad"), fixture::PadDialog(60));
  ASSERT_NE(skin, nullptr);
  const skin_ids::SkinWindowIds* windows[] = {&fixture::kPad};
  const Breaches found = LayOutWindows(skin, windows, nullptr, 1024, 768);
  // Exactly one breach shows that the other keys pass, and the assertion guards the found[0]
  // below.
  ASSERT_EQ(found.size(), 1u) << Describe(found);
  EXPECT_EQ(found[0].what, "keypad key \"key2\" is 60x64");
}

}  // namespace
}  // namespace cashier::skin_tests
