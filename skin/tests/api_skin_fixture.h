// The skin API seen from a host program: the engine started with qvsInit, a
// small till skin loaded with qvsLoadSkin (as a loose XML file or as a packed
// skin made at test time) and a dialog skinned with qvsSkinWindow on the
// headless screen; qvsCleanup after each test.
//
// The dialog "dlg" (the skinned-dialog frame: 4-pixel borders, a 24-pixel
// caption) holds, in client coordinates:
//   title    text "Till 1" at (10, 8) 150 x 18
//   status   text "Ready" at (10, 30) 150 x 18
//   logo     image of the 16 x 16 red picture "logo" at (170, 8)
//   pay      group at (10, 56) 150 x 24 holding the radio group "payment":
//            cash (checked), card and voucher, each 40 x 24, 50 apart,
//            each light, with a dark mark over it while checked
//   save     command group at (10, 90) 60 x 24, command 101, tooltip
//            "Save the order", with its text "label" ("Save")
//   okhost   control element at (80, 90) 60 x 24 hosting the dialog's
//            button (id 102, "OK")
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/metrics.h"
#include "platform/win/path_encoding.h"
#include "skin/api/qvs_api.h"
#include "skin/model/skin_set.h"
#include "skin/tests/packed_skin_writer.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/toolkit/qv_image.h"
#include "skin/window/wnd_panel.h"
#include "testing/ink_bounds.h"
#include "testing/screen_image.h"

namespace api_skin {

constexpr int kOkButtonId = 102;
constexpr UINT kSaveCommand = 101;
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;
constexpr uint32_t kChecked = 0x203060, kUnchecked = 0xC0D0E0;  // radio members' colours

// One radio member: a light group with a dark mark over it while checked.
inline std::string RadioMember(const char* name, int left, bool checked) {
  return std::string("<group id=\"") + name + "\" name=\"" + name + "\" group=\"payment\" check=\"" +
         (checked ? "true" : "false") + "\" left=\"" + std::to_string(left) +
         "\" top=\"0\" width=\"40\" height=\"24\">"
         "<rect id=\"off\" name=\"off\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(192,208,224)\"/>"
         "<rect id=\"on\" name=\"on\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(32,48,96)\" state=\"checked\"/>"
         "</group>";
}

// The elements of the till dialog (client coordinates).
inline std::string TillElements() {
  return "<text id=\"title\" name=\"title\" left=\"10\" top=\"8\" width=\"150\" height=\"18\" content=\"Till "
         "1\" "
         "textcolor=\"RGB(0,0,0)\"/>"
         "<text id=\"status\" name=\"status\" left=\"10\" top=\"30\" width=\"150\" height=\"18\" "
         "content=\"Ready\" textcolor=\"RGB(0,0,0)\"/>"
         "<image id=\"logo\" name=\"logo\" left=\"170\" top=\"8\" width=\"16\" height=\"16\" "
         "picfile=\"logo\"/>"
         "<group id=\"pay\" name=\"pay\" left=\"10\" top=\"56\" width=\"150\" height=\"24\">" +
         RadioMember("cash", 0, true) + RadioMember("card", 50, false) + RadioMember("voucher", 100, false) +
         "</group>"
         "<group id=\"save\" name=\"save\" left=\"10\" top=\"90\" width=\"60\" height=\"24\" command=\"101\" "
         "tooltip=\"Save the order\" bkcolor=\"RGB(0,128,0)\">"
         "<text id=\"label\" name=\"label\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" content=\"Save\" textcolor=\"RGB(255,255,255)\"/>"
         "</group>"
         "<button id=\"okhost\" name=\"okhost\" wndid=\"102\" left=\"80\" top=\"90\" width=\"60\" "
         "height=\"24\"/>";
}

// A further window skin of the till document, passed after the dialog's own
// elements to TillDialog (it closes the dialog's window and opens its own).
inline std::string ExtraWindow(const char* name, const char* type, const std::string& elements) {
  return std::string("</window><window name=\"") + name + "\" type=\"" + type + "\">" + elements;
}

// A further window skin that is one colour all over ("RGB(r,g,b)").
inline std::string SolidWindow(const char* name, const char* type, const char* colour) {
  return ExtraWindow(
      name, type,
      std::string("<rect id=\"fill\" name=\"fill\" left=\"0\" top=\"0\" right=\"default:right,0\" "
                  "bottom=\"default:bottom,0\" bkcolor=\"") +
          colour + "\"/>");
}

inline skinned_dialog::DialogSkinDesc TillDesc(const std::string& moreElements = {}) {
  return skinned_dialog::DialogSkinDesc{
      .elements = TillElements() + moreElements,
      .moreWindows = "</dswindow><dsimage><image id=\"logo\" value=\"logo.png\"/></dsimage><dswindow>"};
}

// The bytes of a PNG of one colour (0xRRGGBB).
inline std::string PngBytes(const pelk::testing::TempProgramFolder& folder, int width, int height,
                            uint32_t colour) {
  const std::string scratch = folder.NativePath("scratch.png");
  Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(0xFF000000u | colour));
  CLSID png;
  EXPECT_GE(QvGetEncoderClsid(L"image/png", &png), 0);
  EXPECT_EQ(bitmap.Save(win::WidePath(scratch).c_str(), &png), Gdiplus::Ok);
  std::ifstream in(scratch, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ApiSkinTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    pelk::testing::Pump();
    skinned_dialog::Record() = skinned_dialog::DialogRecord{};
    ASSERT_EQ(qvsInit(), QVS_OK);
  }
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    skinned_dialog::SkinnedDialogTest::TearDown();  // destroys the dialogs, then qvsCleanup's work
  }

  // The till skin as a loose file ("till.xml") in the program folder; its name.
  std::wstring WriteLooseSkin(const std::string& moreElements = {}) {
    std::ofstream(folder.NativePath("logo.png"), std::ios::binary) << PngBytes(folder, 16, 16, kRed);
    std::ofstream(folder.NativePath("till.xml")) << skinned_dialog::DialogSkinXml(TillDesc(moreElements));
    return L"till.xml";
  }
  // The till skin as a packed skin ("till.db": "main.xml" and "logo.png"); its name.
  std::wstring WritePackedSkin(const std::string& moreElements = {}) {
    packed_skin::WritePackedSkin(
        folder.NativePath("till.db"),
        packed_skin::Streams{{"main.xml", skinned_dialog::DialogSkinXml(TillDesc(moreElements))},
                             {"logo.png", PngBytes(folder, 16, 16, kRed)}});
    return L"till.db";
  }

  // Loads the loose (or packed) till skin through qvsLoadSkin into `skin`.
  void* LoadTill(bool packed = false, const std::string& moreElements = {}) {
    skin = nullptr;
    const std::wstring name = packed ? WritePackedSkin(moreElements) : WriteLooseSkin(moreElements);
    EXPECT_EQ(qvsLoadSkin(name.c_str(), 0, &skin, packed ? L"main.xml" : nullptr), QVS_OK);
    return skin;
  }
  // A dialog with the OK button, skinned as "dlg" through qvsSkinWindow; the
  // posted updates have run. `instance` and `pxy` hold its skin instance and control.
  HWND TillDialog(bool packed = false, const std::string& moreElements = {}) {
    if (LoadTill(packed, moreElements) == nullptr) return nullptr;
    dlg = MakeDialog(
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 210, 150},
        [](ui::DialogTemplateBuilder& b) {
          b.Item(ui::DialogAtom::Button, kOkButtonId, RECT{5, 5, 45, 19}, WS_CHILD | WS_VISIBLE, L"OK");
        });
    if (dlg == nullptr) return nullptr;
    EXPECT_EQ(qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg", 0, 0), QVS_OK);
    pelk::testing::Pump();
    EXPECT_EQ(qvsGetSkinInst(dlg, &instance), QVS_OK);
    EXPECT_EQ(qvsGetWindowSkin(dlg, &pxy), QVS_OK);
    return dlg;
  }

  // A plain windowless control of the till dialog wearing the dialog's own
  // looks (its command elements included), shown at x, y in window
  // coordinates, cx by cy; null when it cannot be made.
  CQVSWndless* DialogWndless(const wchar_t* name, UINT id, int x, int y, int cx, int cy) {
    auto* set = static_cast<CQVSSet*>(skin);
    CQVSObject* looks = set != nullptr ? set->FindObject(set->FindObjectId(8, L"dlg")) : nullptr;
    if (looks == nullptr) return nullptr;
    const WndlessFactoryScope plain(static_cast<int>(looks->GetType()));
    CQVSWndless* control = nullptr;
    if (g_qvsWndMang.CreateWindowsLess(set, dlg, looks, name, L"", id, nullptr, &control) != QVS_OK)
      return nullptr;
    g_qvsWndMang.FindWndPanel(dlg)->SetWndlessPos(control, static_cast<HWND>(nullptr), x, y, cx, cy,
                                                  SWP_NOZORDER | SWP_SHOWWINDOW);
    return control;
  }
  // The element at a path of the till dialog, or null.
  void* Element(const wchar_t* path) {
    void* element = nullptr;
    qvsFindElement(dlg, nullptr, path, nullptr, &element);
    return element;
  }
  // The dialog as it is on the screen after the pending updates ran.
  pelk::testing::ScreenImage Capture() {
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(dlg);
  }
  // A client rectangle of the dialog in its captured picture.
  static pelk::testing::PixelRect At(int x, int y, int w, int h) {
    return pelk::testing::PixelRect{x + skinned_dialog::kBorder,
                                    y + skinned_dialog::kBorder + skinned_dialog::kCaption, w, h};
  }
  // Where, in a client rectangle of the capture, something other than white was drawn.
  static pelk::testing::PixelRect Ink(const pelk::testing::ScreenImage& image, int x, int y, int w, int h) {
    return pelk::testing::InkBounds(image, At(x, y, w, h), kWhite);
  }
  // The texts drawn since the journal was last taken (the journal is turned on).
  static std::vector<std::wstring> DrawnTexts() {
    std::vector<std::wstring> texts;
    for (const gdi::TextRun& run : gdi::TakeDrawJournal()) texts.push_back(run.text);
    return texts;
  }

  void* skin = nullptr;
  HWND dlg = nullptr;
  void* instance = nullptr;
  void* pxy = nullptr;
};

// The screen at a density (dots per inch) while it lives; back to 96 afterwards.
class ScreenDpiScope {
 public:
  explicit ScreenDpiScope(int dpi) {
    ui::SetScreenDpi(dpi);
    QvsInitScreenMetrics();
  }
  ~ScreenDpiScope() {
    ui::SetScreenDpi(96);
    QvsInitScreenMetrics();
  }
  ScreenDpiScope(const ScreenDpiScope&) = delete;
  ScreenDpiScope& operator=(const ScreenDpiScope&) = delete;
};

// The fixture at the screen density of the parameter (dots per inch); back
// to 96 afterwards (the scope outlives SetUp and TearDown).
class ApiSkinDpiTest : public ApiSkinTest, public ::testing::WithParamInterface<int> {
 private:
  ScreenDpiScope m_dpi{GetParam()};
};

// What a memory DC holds, as a picture.
inline pelk::testing::ScreenImage ImageOfDC(HDC dc, int width, int height) {
  pelk::testing::ScreenImage image{width, height, {}};
  image.rgb.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      image.rgb.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  return image;
}

}  // namespace api_skin
