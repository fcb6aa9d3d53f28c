// The till skin of the API fixture, loose and packed: the dialog is drawn
// from it, with the checked radio member dark and the others light.
#include "skin/tests/api_skin_fixture.h"

namespace api_skin {
namespace {

class ApiFixtureTest : public ApiSkinTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ApiFixtureTest, TillDialogIsDrawnFromTheSkin) {
  gdi::EnableDrawJournal(true);
  ASSERT_NE(TillDialog(GetParam()), nullptr);
  ASSERT_NE(instance, nullptr);
  ASSERT_NE(pxy, nullptr);
  for (const wchar_t* path : {L"title", L"status", L"logo", L"pay", L"pay/cash", L"pay\\card", L"save/label",
                              L"okhost"})
    EXPECT_NE(Element(path), nullptr) << path;
  RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const pelk::testing::ScreenImage image = Capture();
  const std::vector<std::wstring> texts = DrawnTexts();
  for (const wchar_t* text : {L"Till 1", L"Ready", L"Save"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_EQ(image.Pixel(At(20, 60, 1, 1).x, At(20, 60, 1, 1).y), kChecked);
  EXPECT_EQ(image.Pixel(At(70, 60, 1, 1).x, At(70, 60, 1, 1).y), kUnchecked);
  EXPECT_EQ(image.Pixel(At(178, 16, 1, 1).x, At(178, 16, 1, 1).y), kRed);
  EXPECT_EQ(image.Pixel(At(12, 112, 1, 1).x, At(12, 112, 1, 1).y), 0x008000u);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, ApiFixtureTest, ::testing::Bool());

}  // namespace
}  // namespace api_skin
