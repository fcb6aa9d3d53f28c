// Groups drawn on a skinned dialog: the item skin's background under a group
// without its own (none when the item skin is transparent), and the item
// skin's clip colour handed to the image children before they load.
#include <string>

#include "skin/tests/simple_inst_fixture.h"

namespace {

constexpr uint32_t kRed = 0xC80000, kGreen = 0x00A000, kBlue = 0x0000FF;

class GroupDrawTest : public simple_inst::SimpleInstTest {};

TEST_F(GroupDrawTest, BackgroundComesFromTheGroupElseItsItemSkin) {
  const std::string items =
      "<window name=\"filled\"><property bkcolor=\"RGB(200,0,0)\"/></window>"
      "<window name=\"clear\"><property bkcolor=\"RGB(200,0,0)\" transparent=\"true\"/></window>";
  skinned_dialog::DialogSkinDesc desc{
      .elements =
          "<group name=\"item\" window=\"filled\" left=\"10\" top=\"10\" width=\"20\" height=\"20\"/>"
          "<group name=\"own\" window=\"filled\" bkcolor=\"RGB(0,160,0)\" left=\"40\" top=\"10\" "
          "width=\"20\" height=\"20\"/>"
          "<group name=\"none\" window=\"clear\" left=\"70\" top=\"10\" width=\"20\" height=\"20\"/>",
      .moreWindows = items};
  dlg = SkinnedDialog(desc);
  ASSERT_NE(dlg, nullptr);
  const auto image = Capture();
  EXPECT_EQ(Pixel(image, 15, 15), kRed);
  EXPECT_EQ(Pixel(image, 45, 15), kGreen);
  EXPECT_EQ(Pixel(image, 75, 15), simple_inst::kWhite);

  // The group's own copy of its item skin takes writes; a group without one answers 19.
  auto* item = Find<CQVSDrawElementGroupInst>(L"item");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->SetGroupProp(L"bkcolor", L"RGB(0,0,255)", 0), QVS_OK);
  EXPECT_EQ(Pixel(Capture(), 15, 15), kBlue);
  CQVString shared;  // the skin's own info keeps its colour
  ASSERT_EQ(item->GetRef()->GetPropText(L"bkcolor", &shared, nullptr, nullptr), QVS_OK);
  EXPECT_STRNE(shared.GetString(), L"RGB(0,0,255)");
  auto* plain = Find<CQVSDrawElementGroupInst>(L"caption");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->SetGroupProp(L"bkcolor", L"RGB(0,0,255)", 0), QVS_E_NOTSUPPORTED);
}

// A picture of the clip colour with a blue middle, shown with clip mode
// "manual" in a group whose item skin gives that clip colour: only the
// middle is drawn.
TEST_F(GroupDrawTest, ItemSkinClipColourKeysTheImageChildren) {
  WritePng(L"keyed.png", 10, 10,
           [](int x, int y) { return x >= 3 && x < 7 && y >= 3 && y < 7 ? kBlue : 0xFF00FFu; });
  skinned_dialog::DialogSkinDesc desc{
      .elements =
          "<group name=\"g\" window=\"keyed\" left=\"10\" top=\"10\" width=\"10\" height=\"10\">"
          "<image name=\"pic\" left=\"0\" top=\"0\" width=\"10\" height=\"10\" picfile=\"keyed\" "
          "clipmode=\"manual\"/></group>",
      .moreWindows =
          "<window name=\"keyed\"><property clipcolor=\"RGB(255,0,255)\"/></window>"
          "</dswindow><dsimage><image id=\"keyed\" value=\"keyed.png\"/></dsimage><dswindow>"};
  dlg = SkinnedDialog(desc);
  ASSERT_NE(dlg, nullptr);
  const auto image = Capture();
  EXPECT_EQ(Pixel(image, 15, 15), kBlue);
  EXPECT_EQ(Pixel(image, 11, 11), simple_inst::kWhite);
  EXPECT_EQ(simple_inst::SimpleInstTest::Ink(image, 10, 10, 10, 10), (simple_inst::PixelRect{13, 13, 4, 4}));
}

}  // namespace
