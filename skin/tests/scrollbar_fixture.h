// Skinned scroll bars on the headless screen: a skinned dialog with
// WS_HSCROLL|WS_VSCROLL, or a skinned list box of many items, whose skins
// draw every bar part ("hscroll", "vscroll", their arrows and thumbs) in a
// colour of its own, so a screenshot shows where each part went.
#pragma once

#include <string>

#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/scrollbar.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "testing/ink_bounds.h"
#include "testing/screen_image.h"

namespace scrollbar_fixture {

// The parts' colours (as COLORREF and as screenshot pixels 0xRRGGBB).
constexpr COLORREF kHBack = RGB(0, 200, 200);
constexpr COLORREF kVBack = RGB(200, 200, 0);
constexpr COLORREF kFirstArrow = RGB(0, 160, 0);   // left and up
constexpr COLORREF kSecondArrow = RGB(0, 0, 200);  // right and down
constexpr COLORREF kHThumb = RGB(255, 0, 255);
constexpr COLORREF kVThumb = RGB(220, 0, 0);

constexpr uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

inline std::string Rgb(COLORREF c) {
  return "RGB(" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c)) + ")";
}

// An element filling its reference (its part's rectangle).
constexpr const char* kFill = "left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\"";

// One element filling a part, in the given colour.
inline std::string PartRect(const std::string& part, COLORREF colour) {
  return "<rect id=\"" + part + "\" name=\"" + part + "\" ctlpart=\"" + part + "\" " + kFill + " bkcolor=\"" +
         Rgb(colour) + "\" disparea=\"nc\"/>";
}

// A bar: its back group, the arrows and the thumb drawn over it.
inline std::string BarElements(bool horizontal) {
  const std::string p = horizontal ? "hsc" : "vsc";
  return "<group id=\"" + p + "roll\" name=\"" + p + "roll\" ctlpart=\"" + p + "roll\" " + kFill +
         " disparea=\"nc\">" + PartRect(p + "back", horizontal ? kHBack : kVBack) +
         PartRect(horizontal ? "hscarrowleft" : "vscarrowup", kFirstArrow) +
         PartRect(horizontal ? "hscarrowright" : "vscarrowdown", kSecondArrow) +
         PartRect(p + "thumb", horizontal ? kHThumb : kVThumb) + "</group>";
}

// The dialog skin "dlg" with both bars, and a "listbox" window with its
// vertical bar (a one-pixel frame, a white client area).
inline skinned_dialog::DialogSkinDesc ScrollBarSkin() {
  skinned_dialog::DialogSkinDesc desc;
  // The content area leaves the bars' room.
  desc.property = "hscroll=\"true\" vscroll=\"true\" enablehscroll=\"true\" enablevscroll=\"true\"";
  desc.elements = BarElements(true) + BarElements(false);
  desc.moreWindows =
      "<window name=\"listbox\" type=\"listbox\">"
      "<property bkcolor=\"RGB(255,255,255)\" borderleft=\"1\" bordertop=\"1\" borderright=\"1\" "
      "borderbottom=\"1\" ncleft=\"1\" nctop=\"1\" ncright=\"1\" ncbottom=\"1\" vscroll=\"true\" "
      "enablevscroll=\"true\"/>"
      "<rect id=\"lbframe\" name=\"lbframe\" left=\"0\" top=\"0\" right=\"default:right,0\" "
      "bottom=\"default:bottom,0\" bkcolor=\"RGB(40,40,40)\" disparea=\"nc\"/>" +
      BarElements(false) + "</window>";
  return desc;
}

class ScrollBarTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // A skinned dialog (dialog units rect) with the given bars.
  HWND BarDialog(DWORD bars = WS_HSCROLL | WS_VSCROLL, RECT rect = RECT{10, 10, 160, 110}) {
    return SkinnedDialog(ScrollBarSkin(), WS_POPUP | WS_CAPTION | WS_VISIBLE | bars, rect);
  }

  // A dialog holding a ListBox (id 100, WS_VSCROLL) of `items` items, the
  // list box skinned with "listbox"; the list box.
  HWND SkinnedListBox(int items, RECT rect = RECT{10, 10, 160, 110},
                      const skinned_dialog::DialogSkinDesc& skin = ScrollBarSkin()) {
    if (!LoadDialogSkin(skin)) return nullptr;
    HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_VISIBLE, rect, [](ui::DialogTemplateBuilder& b) {
      b.Item(L"ListBox", 100, RECT{5, 5, 100, 80},
             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT);
    });
    if (!dlg) return nullptr;
    HWND list = GetDlgItem(dlg, 100);
    for (int i = 0; i < items; ++i) {
      const std::wstring text = L"item " + std::to_wstring(i);
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (Skin(list, FALSE, L"listbox", 67) != QVS_OK) return nullptr;
    return list;
  }

  static CQVSWndData* Data(HWND hwnd) { return dynamic_cast<CQVSWndData*>(g_qvsWndMang.FindPxy(hwnd)); }
  static tagQVSSBSTATE* State(HWND hwnd) { return SBGetState(hwnd); }

  // The window's screenshot after the posted updates ran.
  static pelk::testing::ScreenImage Shot(HWND hwnd) {
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(hwnd);
  }
  static pelk::testing::PixelRect Bounds(HWND hwnd, COLORREF colour) {
    return pelk::testing::ColourBounds(Shot(hwnd), Pixel(colour));
  }
};

}  // namespace scrollbar_fixture
