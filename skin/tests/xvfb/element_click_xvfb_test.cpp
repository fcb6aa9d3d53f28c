// A script's click handler on a real X screen: an XTest click on a text
// element whose object holds an onclick handler runs it, and the text the
// handler writes is painted on the X screen and in the draw journal.
#include <gtest/gtest.h>

#include <string>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/api_screen_fixture.h"
//
#include "platform/gdi/draw_journal.h"
#include "skin/instances/element_instance.h"
#include "skin/script/disp_element.h"
#include "skin/script/script_engine.h"
#include "testing/ink_bounds.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// A white client with the text "status" on it.
const char* const kElements =
    "<rect id=\"client\" name=\"client\" left=\"0\" top=\"0\" right=\"default:right,0\" "
    "bottom=\"default:bottom,0\" bkcolor=\"RGB(255,255,255)\" disparea=\"client\"/>"
    "<text id=\"status\" name=\"status\" left=\"10\" top=\"20\" width=\"180\" height=\"18\" content=\"Ok\" "
    "textcolor=\"RGB(0,0,0)\"/>";

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class ElementClickXvfbTest : public api_xvfb::ApiScreenTest {
 protected:
  std::string Elements() const override { return kElements; }
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    api_xvfb::ApiScreenTest::TearDown();
  }
};

TEST_P(ElementClickXvfbTest, XTestClickRunsTheElementsOnclick) {
  ASSERT_NE(SkinnedDialog(PlainDialog, RECT{180, 120, 420, 240}), nullptr);

  // The handler, a script function, held by the text's object.
  auto* engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->AddScript(L"function handler() { return function (o) { o.text = 'Clicked once'; }; }"),
            QVS_OK);
  VARIANT function;
  VariantInit(&function);
  engine->GetScriptControl()->Run(L"handler", nullptr, &function);
  ASSERT_EQ(function.vt, VT_DISPATCH);
  void* element = nullptr;
  ASSERT_EQ(qvsFindElement(dlg, nullptr, L"status", nullptr, &element), QVS_OK);
  auto* status = static_cast<CQVSDrawElementInst*>(element);
  ASSERT_EQ(status->CreateDispatch(), QVS_OK);
  status->GetDispatch()->OnClickHandler().Set(function.pdispVal);
  VariantClear(&function);

  POINT client{0, 0};
  ClientToScreen(dlg, &client);
  const pelk::testing::PixelRect box{client.x + 10, client.y + 20, 180, 18};
  pelk::testing::PixelRect before{};
  ASSERT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    before = pelk::testing::InkBounds(shot, box, kWhite);
    return !before.Empty();
  })) << "the text before the click";

  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  Input().Click(client.x + 15, client.y + 28);
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    const pelk::testing::PixelRect ink = pelk::testing::InkBounds(shot, box, kWhite);
    return !ink.Empty() && ink.width > before.width;
  })) << "the longer text on the screen";
  bool journalled = false;
  for (const gdi::TextRun& run : gdi::TakeDrawJournal())
    journalled = journalled || run.text == L"Clicked once";
  EXPECT_TRUE(journalled);
}

INSTANTIATE_TEST_SUITE_P(Screens, ElementClickXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
