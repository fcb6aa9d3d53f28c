// Standard controls the skin draws alone (progress bars, track bars, the
// host's grid button panel) as real children of a skinned dialog on the
// headless screen: each test gives the control's skin window, makes the
// child in pixels and skins it by name; the drawn result is read back by
// colour.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "skin/tests/skinned_dialog_fixture.h"
#include "testing/ink_bounds.h"

namespace range_ctrl_test {

using pelk::testing::ColourBounds;
using pelk::testing::PixelRect;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00A000;

// Skin colours of the same, as the skin writes them.
constexpr const char* kSkinBlue = "RGB(0,0,255)";
constexpr const char* kSkinRed = "RGB(255,0,0)";
constexpr const char* kSkinGreen = "RGB(0,160,0)";

// A rect element filling the part the control gives it.
inline std::string PartRect(const char* part, const char* colour) {
  return std::string("<rect id=\"") + part + "\" name=\"" + part + "\" ctlpart=\"" + part + "\" bkcolor=\"" +
         colour + "\"/>";
}

inline PixelRect Box(const RECT& r) { return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

class RangeCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // Loads the dialog skin with the control's skin windows, makes and skins
  // the dialog, then makes the child (pixels, dialog client coordinates) and
  // skins it with the named skin window and control type; the child, its
  // control object in `control`.
  HWND SkinnedChild(const std::string& skinWindows, const wchar_t* cls, DWORD style, RECT rect,
                    const wchar_t* skinName, int ctrlType) {
    if (!LoadDialogSkin(skinned_dialog::DialogSkinDesc{.moreWindows = skinWindows})) return nullptr;
    dlg = MakeDialog(WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 200, 140});
    if (!dlg || Skin(dlg) != QVS_OK) return nullptr;
    HWND child = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, dlg,
                                 reinterpret_cast<HMENU>(100), nullptr, nullptr);
    if (!child) return nullptr;
    EXPECT_EQ(Skin(child, FALSE, skinName, ctrlType), QVS_OK);
    return child;
  }

  static pelk::testing::ScreenImage Shot(HWND hwnd) {
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(hwnd);
  }

  HWND dlg = nullptr;
};

}  // namespace range_ctrl_test
