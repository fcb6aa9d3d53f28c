// A skinned dialog whose real standard children are skinned with it: each
// kind's skin window is a light background with coloured marks that show
// only in a state (checked, pressed, dropped), so a probe pixel tells what
// the skin shows. Tests replace a kind's window to give it settings.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ui/controls/dialog_template.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/window/wnd_mang.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace std_ctrl {

// The colours of the default skin windows (0xRRGGBB as screenshots give them).
constexpr uint32_t kFace = 0xF0F0F0;     // every control's background
constexpr uint32_t kChecked = 0xC80000;  // a check box's or radio button's mark when checked
constexpr uint32_t kPressed = 0x0000C8;  // a push button while pressed
constexpr uint32_t kDropped = 0x00C800;  // a combo box's arrow while dropped
// The marks cover the whole control (a pressed mark needs the pointer over it).

inline std::string Mark(const char* state, const char* rgb) {
  return std::string(
             "<rect id=\"mark\" name=\"mark\" left=\"0\" top=\"0\" right=\"default:right,0\" "
             "bottom=\"default:bottom,0\" bkcolor=\"") +
         rgb + "\" state=\"" + state + "\"/>";
}

inline std::string Window(const std::string& name, const std::string& type, const std::string& body) {
  return "<window name=\"" + name + "\" type=\"" + type + "\">" + body + "</window>";
}

inline const char* kFaceProperty = "<property bkcolor=\"RGB(240,240,240)\"/>";

// The skin windows by name; a test overrides one by giving its name.
inline std::string StdWindows(const std::map<std::string, std::string>& overrides = {}) {
  std::map<std::string, std::string> windows = {
      {"button", Window("button", "button", kFaceProperty + Mark("down", "RGB(0,0,200)"))},
      {"checkbox", Window("checkbox", "button", kFaceProperty + Mark("checked", "RGB(200,0,0)"))},
      {"radiobutton", Window("radiobutton", "button", kFaceProperty + Mark("checked", "RGB(200,0,0)"))},
      {"edit", Window("edit", "edit", kFaceProperty)},
      {"combobox", Window("combobox", "combobox", kFaceProperty + Mark("drop", "RGB(0,200,0)"))},
      {"combolistbox", Window("combolistbox", "combolistbox", "")},
      {"static", Window("static", "static",
                        std::string(kFaceProperty) +
                            "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
                            "bottom=\"default:bottom,0\"/>")},
      {"calendar", Window("calendar", "calendar", kFaceProperty)},
  };
  for (const auto& [name, window] : overrides) windows[name] = window;
  std::string all;
  for (const auto& [name, window] : windows) all += window;
  return all;
}

class StdCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // A dialog with the items, skinned with its children from the standard
  // windows (with the overrides); the posted updates have run.
  HWND Dialog(const std::function<void(ui::DialogTemplateBuilder&)>& items,
              const std::map<std::string, std::string>& overrides = {}) {
    if (!LoadDialogSkin(skinned_dialog::DialogSkinDesc{.moreWindows = StdWindows(overrides)})) return nullptr;
    HWND dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 200, 150}, items);
    if (!dlg) return nullptr;
    EXPECT_EQ(Skin(dlg, TRUE), QVS_OK);
    return dlg;
  }

  // The pixel the skin shows at a point of a window (window coordinates).
  static uint32_t PixelAt(HWND hwnd, int x, int y) {
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(hwnd).Pixel(x, y);
  }
  // Ends a table row: the dialog of a child goes, and its skin with it.
  void CloseDialogOf(HWND child) {
    DestroyWindow(GetParent(child));
    EXPECT_EQ(g_qvsWndMang.UnloadSkin(set), QVS_OK);
  }

  // A pixel of a skinned window's skin image (skin coordinates), as drawn now.
  static uint32_t ImagePixel(HWND hwnd, int x, int y) {
    pelk::testing::Pump();
    CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(hwnd);
    if (!proxy || !proxy->GetMemoryDC().GetSafeHdc()) return 0xFFFFFFFF;
    const RECT& memory = proxy->GetMemoryRect();
    const COLORREF c = GetPixel(proxy->GetMemoryDC().GetSafeHdc(), x - memory.left, y - memory.top);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  // What the skin shows near a control's top left corner, for probing.
  static uint32_t MarkPixel(HWND hwnd) { return PixelAt(hwnd, 3, 3); }

  // A click in the middle of a window, pumped.
  static void ClickOn(HWND hwnd) {
    const POINT p = Centre(hwnd);
    pelk::testing::Click(p.x, p.y);
    pelk::testing::Pump();
  }
  static POINT Centre(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

}  // namespace std_ctrl
