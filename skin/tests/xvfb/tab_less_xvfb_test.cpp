// The windowless tab strip on a real X screen: an XTest click on its second
// tab shows that tab's page window in the tab area on the screen and hides
// the first tab's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/instances/ctrl_inst.h"
#include "skin/windowless/tab_less.h"
#include "skin/windowless/toolbar_less_item.h"

namespace {

constexpr uint32_t kPageOne = 0x3C3C3C;  // RGB(60,60,60)
constexpr uint32_t kPageTwo = 0xB4B4B4;  // RGB(180,180,180)
constexpr int kPageOneId = 201, kPageTwoId = 202;

// A strip 120 x 80 at (20, 20) of the dialog: its tabs in the top 20, the
// tab area below them.
// The strip's skin: tabs of a grey template with a text, and two items
// whose pages are the dialog's child windows 201 and 202.
const char kTabWindow[] =
    "<window name=\"tabl\" type=\"tabctrl\"><property bkcolor=\"RGB(255,255,255)\"/>"
    "<tabinfo itemwidth=\"40\" tableft=\"0\" tabtop=\"20\" tabright=\"default:right,0\" "
    "tabbottom=\"default:bottom,0\"/>"
    "<tbitemelm id=\"btn\" name=\"btn\" template=\"true\" bkcolor=\"RGB(220,220,220)\"/>"
    "<tbitem id=\"t1\" tabelement=\"p\" tabelementwnd=\"201\"/>"
    "<tbitem id=\"t2\" tabelement=\"p\" tabelementwnd=\"202\"/></window>";
const char kElements[] =
    "<ctrl id=\"tabhost\" wndless=\"true\" text=\"tabl\" left=\"20\" top=\"20\" width=\"120\" height=\"80\"/>";

INT_PTR CALLBACK HostDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

class TabLessXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string Elements() const override { return kElements; }
  std::string MoreWindows() const override { return kTabWindow; }

  void SetUp() override {
    SkinnedDialogXvfbFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const auto& [name, grey] : {std::pair{L"TabLessPageOne", 60}, std::pair{L"TabLessPageTwo", 180}}) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = CreateSolidBrush(RGB(grey, grey, grey));
      wc.lpszClassName = name;
      RegisterClassExW(&wc);
    }
  }
};

TEST_P(TabLessXvfbTest, ClickOnTheSecondTabShowsItsPageOnTheScreen) {
  ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Host");
  builder.Font(9, L"MS Shell Dlg");
  const std::vector<BYTE> bytes = builder.Bytes();
  dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, HostDialog, 0);
  ASSERT_NE(dlg, nullptr);
  HWND one = CreateWindowExW(0, L"TabLessPageOne", L"", WS_CHILD, 0, 0, 10, 10, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPageOneId)), nullptr, nullptr);
  HWND two = CreateWindowExW(0, L"TabLessPageTwo", L"", WS_CHILD, 0, 0, 10, 10, dlg,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPageTwoId)), nullptr, nullptr);
  ASSERT_TRUE(one != nullptr && two != nullptr);
  CQVSWndPxy* control = nullptr;
  ASSERT_EQ(g_qvsWndMang.__SkinWindow(set, dlg, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &control),
            QVS_OK);
  SetWindowPos(dlg, nullptr, 100, 100, 300, 240, SWP_NOZORDER | SWP_SHOWWINDOW);
  CQVSWndless* made = nullptr;
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, set->FindWindowObj(L"tabl", L'-'), L"tabl", nullptr, 32,
                                           nullptr, &made),
            QVS_OK);
  auto* tabs = dynamic_cast<CQVSTabLess*>(made);
  ASSERT_NE(tabs, nullptr);
  control->GetInstance()->AdjustCtrlPositions();
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(one) != FALSE; })) << "the first tab's page";

  // The tab area in screen coordinates: the strip's skin below its tabs.
  RECT area{0, 20, 120, 80};
  tabs->SkinToScreen(&area);
  const POINT inArea{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) { return shot.Pixel(inArea.x, inArea.y) == kPageOne; }))
      << "the first page in the area";

  RECT tab = tabs->FindItemById(L"t2")->GetArea();
  tabs->SkinToScreen(&tab);
  Input().Click((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return tabs->GetSelected() == tabs->FindNodeById(L"t2"); })) << "the click";
  EXPECT_TRUE(IsWindowVisible(two));
  EXPECT_FALSE(IsWindowVisible(one));
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) { return shot.Pixel(inArea.x, inArea.y) == kPageTwo; }))
      << "the second page in the area";
}

INSTANTIATE_TEST_SUITE_P(Screens, TabLessXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
