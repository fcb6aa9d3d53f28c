// The host's grid button panel, played by a test window that speaks its
// protocol: one group instance of the skin's item template per item, named
// after the item, standing at the item's rectangle with the item's picture
// centred; items changed (-404) and added (-405) through the panel's own
// notification, redrawn on its redraw message.
#include <string>
#include <vector>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/skin_types.h"
#include "skin/tests/range_ctrl_fixture.h"
#include "skin/tests/skin_image_fixture.h"
#include "skin/window/stdpaint/grid_btn_panel_paint.h"

namespace range_ctrl_test {
namespace {

// The host's items, as its control keeps them.
std::vector<tagQVSGRIDBTNITEM> g_items;

LRESULT CALLBACK HostPanelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == QVS_GBP_GETCOUNT) return static_cast<LRESULT>(g_items.size());
  if (m == QVS_GBP_GETITEM) return w < g_items.size() ? reinterpret_cast<LRESULT>(&g_items[w]) : 0;
  return DefWindowProcW(h, m, w, l);
}

tagQVSGRIDBTNITEM Item(const wchar_t* name, RECT rect, const wchar_t* image = nullptr) {
  tagQVSGRIDBTNITEM item{};
  item.rcItem = rect;
  wcsncpy(item.szName, name, std::size(item.szName) - 1);
  item.pszImageFile = image;
  return item;
}

class GridBtnsPanelTest : public RangeCtrlTest {
 protected:
  void SetUp() override {
    RangeCtrlTest::SetUp();
    g_items.clear();
    g_items.reserve(8);  // the engine keeps no pointer, but the records stay put anyway
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostPanelProc;
    wc.lpszClassName = L"QVGridBtnPanel";
    RegisterClassExW(&wc);
  }
  void TearDown() override {
    RangeCtrlTest::TearDown();
    UnregisterClassW(L"QVGridBtnPanel", nullptr);
  }

  // The panel skin: a white panel whose item template is a green face.
  static std::string PanelSkin() {
    return std::string(
               "<window name=\"gbp\" type=\"qvgridbtnpanel\"><property bkcolor=\"RGB(255,255,255)\"/>"
               "<qvgbpinfo newbtntemp=\"btn\"/><group id=\"btn\" name=\"btn\" template=\"true\">"
               "<rect id=\"face\" name=\"face\" bkcolor=\"") +
           kSkinGreen + "\"/></group></window>";
  }
  HWND SkinnedPanel() {
    return SkinnedChild(PanelSkin(), L"QVGridBtnPanel", 0, RECT{10, 10, 210, 130}, L"gbp", 63);
  }

  // A 10 x 10 red picture in the program folder.
  std::wstring RedPicture() {
    Gdiplus::Bitmap bitmap(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(255, 255, 0, 0));
    return skin_image_test::SavePng(folder, bitmap, L"red.png");
  }

  PixelRect AreaOf(const wchar_t* name) {
    CQVSDrawElementInst* button = control->GetInstance()->FindInstanceByPart(name);
    EXPECT_NE(button, nullptr) << "no instance for the item";
    return button ? Box(button->GetArea()) : PixelRect{};
  }

  static void Notify(HWND panel, int code, int index) {
    tagQVSGRIDBTNNOTIFY note{};
    note.hdr.hwndFrom = panel;
    note.hdr.code = static_cast<UINT>(code);
    note.nItem = index;
    SendMessageW(panel, QVS_GBP_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
    SendMessageW(panel, QVS_GBP_REDRAW, 0, 0);
  }
};

TEST_F(GridBtnsPanelTest, ItemsStandAtTheirRectanglesWithTheirNamesAndPictures) {
  const std::wstring picture = RedPicture();
  // A name may fill its field whole, with nothing after it.
  const std::wstring longest(std::size(tagQVSGRIDBTNITEM{}.szName), L'n');
  g_items = {Item(L"first", RECT{10, 10, 60, 40}), Item(L"second", RECT{80, 10, 140, 50}, picture.c_str()),
             Item(L"", RECT{10, 70, 30, 90})};
  std::copy(longest.begin(), longest.end(), g_items[2].szName);
  g_items[2].pszImageFile = L"";  // no picture, but the bytes after the name are not zero
  HWND panel = SkinnedPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(dynamic_cast<CQVSGridBbtnsPanelData*>(control), nullptr);
  EXPECT_EQ(AreaOf(L"first"), (PixelRect{10, 10, 50, 30}));
  EXPECT_EQ(AreaOf(L"second"), (PixelRect{80, 10, 60, 40}));
  EXPECT_EQ(AreaOf(longest.c_str()), (PixelRect{10, 70, 20, 20}));

  const auto image = Shot(panel);
  EXPECT_EQ(pelk::testing::InkBounds(image, PixelRect{0, 0, 200, 120}, kWhite), (PixelRect{10, 10, 130, 80}));
  EXPECT_EQ(ColourBounds(image, kRed), (PixelRect{105, 25, 10, 10})) << "the picture centred in its item";
  EXPECT_EQ(image.Pixel(30, 20), kGreen);
}

TEST_F(GridBtnsPanelTest, ChangedItemMovesAndAddedItemGetsItsOwnGroup) {
  g_items = {Item(L"first", RECT{10, 10, 60, 40})};
  HWND panel = SkinnedPanel();
  ASSERT_NE(panel, nullptr);
  const int before = control->GetInstance()->List(QVS_LIST_CHILD).GetCount();

  g_items[0].rcItem = RECT{20, 60, 70, 100};
  Notify(panel, QVS_GBPN_ITEMCHANGED, 0);
  EXPECT_EQ(AreaOf(L"first"), (PixelRect{20, 60, 50, 40}));
  EXPECT_EQ(pelk::testing::InkBounds(Shot(panel), PixelRect{0, 0, 200, 120}, kWhite),
            (PixelRect{20, 60, 50, 40}));

  g_items.push_back(Item(L"added", RECT{120, 10, 180, 30}));
  Notify(panel, QVS_GBPN_ITEMADDED, 1);
  EXPECT_EQ(control->GetInstance()->List(QVS_LIST_CHILD).GetCount(), before + 1);
  EXPECT_EQ(AreaOf(L"added"), (PixelRect{120, 10, 60, 20}));
  EXPECT_EQ(pelk::testing::InkBounds(Shot(panel), PixelRect{0, 0, 200, 120}, kWhite),
            (PixelRect{20, 10, 160, 90}));
}

TEST_F(GridBtnsPanelTest, PartNamesAreRefusedAndNoNameIsTheWholePanel) {
  g_items = {Item(L"first", RECT{10, 10, 60, 40})};
  ASSERT_NE(SkinnedPanel(), nullptr);
  RECT r{};
  EXPECT_EQ(control->GetPartRect(nullptr, nullptr, L"first", &r), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(control->GetPartRect(nullptr, nullptr, L"other", &r), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(control->GetPartRect(nullptr, nullptr, nullptr, &r), QVS_OK);
  EXPECT_EQ(Box(r), (PixelRect{0, 0, 200, 120}));
}

TEST_F(GridBtnsPanelTest, StyleBit8MakesThePanelTransparent) {
  g_items = {};
  HWND panel = SkinnedPanel();
  ASSERT_NE(panel, nullptr);
  const LONG style = GetWindowLongW(panel, GWL_STYLE);
  for (bool on : {true, false}) {
    SetWindowLongW(panel, GWL_STYLE, on ? style | 0x8 : style & ~0x8);
    EXPECT_EQ(control->GetSkinCtrl()->m_bTransparent != 0, on);
  }
}

}  // namespace
}  // namespace range_ctrl_test
