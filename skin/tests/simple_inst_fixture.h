// A skinned dialog whose client area shows the elements a test describes,
// captured whole after a repaint. Element coordinates are client coordinates;
// At() turns them into the captured window picture's.
#pragma once

#include <string>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/simple_instances.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/toolkit/qv_image.h"
#include "testing/ink_bounds.h"
#include "testing/screen_image.h"

namespace simple_inst {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;

constexpr uint32_t kWhite = 0xFFFFFF;  // the client background

class SimpleInstTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  // Loads a dialog skin with the elements (and resource sections such as
  // "<dsimage>...</dsimage>") and shows it skinned.
  HWND Show(const std::string& elements, const std::string& resources = {}) {
    skinned_dialog::DialogSkinDesc desc{.elements = elements};
    if (!resources.empty()) desc.moreWindows = "</dswindow>" + resources + "<dswindow>";
    dlg = SkinnedDialog(desc);
    return dlg;
  }
  // Draws the whole tree again and captures the window.
  ScreenImage Capture() {
    const RECT everything{0, 0, 4096, 4096};
    if (control != nullptr && control->GetInstance() != nullptr)
      control->GetInstance()->RequestUpdateRect(&everything, FALSE, FALSE);
    pelk::testing::Pump();
    RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(dlg);
  }
  // A client rectangle in the captured picture.
  static PixelRect At(int x, int y, int w, int h) {
    return PixelRect{x + skinned_dialog::kBorder, y + skinned_dialog::kBorder + skinned_dialog::kCaption, w,
                     h};
  }
  static uint32_t Pixel(const ScreenImage& image, int x, int y) {
    const PixelRect p = At(x, y, 1, 1);
    return image.Pixel(p.x, p.y);
  }
  // The ink of a client rectangle over the white client, in client coordinates.
  static PixelRect Ink(const ScreenImage& image, int x, int y, int w, int h) {
    PixelRect r = pelk::testing::InkBounds(image, At(x, y, w, h), kWhite);
    if (!r.Empty()) {
      r.x -= skinned_dialog::kBorder;
      r.y -= skinned_dialog::kBorder + skinned_dialog::kCaption;
    }
    return r;
  }
  template <class T>
  T* Find(const wchar_t* name) {
    CQVSCtrlInst* tree = control ? control->GetInstance() : nullptr;
    return tree ? dynamic_cast<T*>(tree->FindInstance(name)) : nullptr;
  }
  // Writes a PNG of width x height into the program folder, each pixel from paint(x, y) as 0xRRGGBB.
  template <class Paint>
  void WritePng(const std::wstring& name, int width, int height, Paint paint) {
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000u | paint(x, y)));
    CLSID png;
    ASSERT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
    ASSERT_EQ(bitmap.Save(folder.Path(name).c_str(), &png), Gdiplus::Ok);
  }

  HWND dlg = nullptr;
};

}  // namespace simple_inst
