// Skinned list boxes: the list paints its items over the skin's image in the
// skin's text colour, and its frame comes from the skin.
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/listbox.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

using StdCtrlListBoxTest = StdCtrlTest;

TEST_F(StdCtrlListBoxTest, ItemsGoOverTheSkinImageInTheSkinsColours) {
  HWND dlg = Dialog(
      [](ui::DialogTemplateBuilder& b) {
        // Room for two rows of the theme's height and some below.
        b.Item(L"ListBox", 101, RECT{5, 5, 100, 80}, WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY);
      },
      {{"listbox",
        Window("listbox", "listbox",
               "<property bkcolor=\"RGB(230,230,250)\" txtcolor=\"RGB(0,120,0)\" ncleft=\"2\" nctop=\"2\" "
               "ncright=\"2\" ncbottom=\"2\"/><rect id=\"frame\" name=\"frame\" left=\"0\" top=\"0\" "
               "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,0,200)\" "
               "disparea=\"nc\"/>")}});
  ASSERT_NE(dlg, nullptr);
  HWND list = GetDlgItem(dlg, 101);
  auto* data = dynamic_cast<CQVSListBoxData*>(g_qvsWndMang.FindPxy(list));
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(data->IsComboList());
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  for (const wchar_t* item : {L"one", L"two"}) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  pelk::testing::Pump();
  int items = 0;
  for (const gdi::TextRun& run : gdi::TakeDrawJournal()) {
    if (run.text != L"one" && run.text != L"two") continue;
    ++items;
    EXPECT_EQ(run.color, RGB(0, 120, 0));
  }
  gdi::EnableDrawJournal(false);
  EXPECT_GE(items, 2);
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(list);
  EXPECT_EQ(image.Pixel(0, image.height / 2), 0xC800C8u);  // the skin's frame
  EXPECT_EQ(image.Pixel(image.width - 6, image.height - 6), 0xE6E6FAu);  // below the items
}

}  // namespace
}  // namespace std_ctrl
