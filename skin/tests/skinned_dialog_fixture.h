// A skinned dialog on the headless screen: the engine started, a skin written
// from in-code XML into a temporary program folder and loaded through the
// window manager, a dialog created from an in-code template and skinned
// through the manager, everything undone after the test.
//
// The default skin "dlg" (type dialog) has 4-pixel borders, a 24-pixel
// caption group answering the caption hit code (2) with minimise, maximise
// and close buttons answering 8, 9 and 20 at its right end, and a white
// client background. Tests add attributes to its "property" and "dialoginfo"
// children, or whole windows of their own, through DialogSkinDesc.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/dialog_template.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace skinned_dialog {

// Geometry of the default skin, in skin pixels (96 dpi): the caption runs
// from kBorder to kBorder + kCaption, its buttons from kBorder + 3 down.
constexpr int kBorder = 4;
constexpr int kCaption = 24;
constexpr int kButton = 18;  // square system buttons, 2 pixels apart, kBorder from the right edge
// The buttons' left edges measured from the window's right edge.
constexpr int kCloseFromRight = kBorder + kButton;
constexpr int kMaxFromRight = kCloseFromRight + 2 + kButton;
constexpr int kMinFromRight = kMaxFromRight + 2 + kButton;

struct DialogSkinDesc {
  std::string property{};     // more attributes of the window's "property" child
  std::string dialogInfo{};   // attributes of "dialoginfo" (default captionheight="24")
  std::string elements{};     // more elements of the dialog window, after the default ones
  std::string moreWindows{};  // further "window" elements of the document
  std::string moreSections{};  // resource sections of the document ("dsmenu", "dscommand", ...)
};

inline std::string Px(int v) { return std::to_string(v); }

// The whole skin document of a description.
inline std::string DialogSkinXml(const DialogSkinDesc& desc) {
  const std::string border = Px(kBorder);
  // Frame elements ("nc") stand in window coordinates; the buttons in their
  // caption group's, whose right edge is kBorder in from the window's.
  auto button = [&](const char* id, const char* hit, int fromRight) {
    return std::string("<rect id=\"") + id + "\" name=\"" + id + "\" left=\"default:right,-" +
           Px(fromRight - kBorder) + "\" width=\"" + Px(kButton) + "\" top=\"3\" height=\"" + Px(kButton) +
           "\" bkcolor=\"RGB(0,0,160)\" hit=\"" + hit + "\"/>";
  };
  return "<theme><manifest/>" + desc.moreSections + "<dswindow>"
         "<window name=\"dlg\" type=\"dialog\">"
         "<property bkcolor=\"RGB(255,255,255)\" borderleft=\"" +
         border + "\" bordertop=\"" + border + "\" borderright=\"" + border + "\" borderbottom=\"" + border +
         "\" ncleft=\"" + border + "\" nctop=\"" + Px(kBorder + kCaption) + "\" ncright=\"" + border +
         "\" ncbottom=\"" + border + "\" " + desc.property +
         "/>"
         "<dialoginfo " +
         (desc.dialogInfo.empty() ? std::string("captionheight=\"24\"") : desc.dialogInfo) +
         "/>"
         "<rect id=\"frame\" name=\"frame\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(40,40,40)\" disparea=\"nc\"/>"
         "<group id=\"caption\" name=\"caption\" left=\"" +
         border + "\" top=\"" + border + "\" right=\"default:right,-" + border + "\" height=\"" +
         Px(kCaption) + "\" bkcolor=\"RGB(0,90,200)\" hit=\"caption\" disparea=\"nc\">" +
         button("minbtn", "minbutton", kMinFromRight) + button("maxbtn", "maxbutton", kMaxFromRight) +
         button("closebtn", "close", kCloseFromRight) +
         "</group>"
         // The client background fills the client area (client coordinates).
         "<rect id=\"client\" name=\"client\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(255,255,255)\" disparea=\"client\"/>" +
         desc.elements + "</window>" + desc.moreWindows + "</dswindow></theme>";
}

// What the dialog procedure saw.
struct DialogRecord {
  std::vector<UINT> messages;
  std::vector<WPARAM> commands;
  std::vector<std::pair<UINT_PTR, int>> notices;  // (control id, code) of each WM_NOTIFY
};

inline DialogRecord& Record() {
  static DialogRecord record;
  return record;
}

inline INT_PTR CALLBACK RecordingDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  Record().messages.push_back(msg);
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    Record().notices.emplace_back(hdr->idFrom, static_cast<int>(hdr->code));
    return FALSE;
  }
  if (msg == WM_COMMAND) {
    Record().commands.push_back(wParam);
    if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) DestroyWindow(dlg);
    return TRUE;
  }
  return FALSE;
}

class SkinnedDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void SetUp() override {
    pelk::testing::Pump();
    Record() = DialogRecord{};
    ASSERT_EQ(g_qvsWndMang.GlobalInit(), QVS_OK);
  }
  void TearDown() override {
    for (HWND h : dialogs_)
      if (IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
    g_qvsWndMang.GlobalCleanup();
    pelk::testing::Pump();
  }

  // Writes the described skin into the program folder and loads it; the set
  // stays in `set` (freed by the engine's cleanup).
  CQVSSet* LoadDialogSkin(const DialogSkinDesc& desc = {}) {
    set = nullptr;
    const std::wstring path = WriteSkin(desc);
    EXPECT_EQ(g_qvsWndMang.LoadSkin(path.c_str(), 0, &set, nullptr), QVS_OK);
    return set;
  }
  // Writes the described skin into the program folder; its full path.
  std::wstring WriteSkin(const DialogSkinDesc& desc) {
    const std::string name = "skin" + std::to_string(++skins_) + ".xml";
    std::ofstream(folder.NativePath(name)) << DialogSkinXml(desc);
    return folder.Path(std::wstring(name.begin(), name.end()));
  }

  // A modeless dialog from a template (rectangle in dialog units); items are
  // added through `items` on the builder.
  HWND MakeDialog(DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                  RECT rect = RECT{10, 10, 160, 110},
                  const std::function<void(ui::DialogTemplateBuilder&)>& items = nullptr,
                  HWND parent = nullptr) {
    ui::DialogTemplateBuilder builder(style, rect, L"Skinned");
    builder.Font(9, L"MS Shell Dlg");
    if (items) items(builder);
    const std::vector<BYTE> bytes = builder.Bytes();
    HWND dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), parent,
                                          RecordingDlgProc, 0);
    EXPECT_NE(dlg, nullptr);
    if (dlg) dialogs_.push_back(dlg);
    return dlg;
  }

  // Skins a window with the loaded set through the manager (skin object
  // "dlg", dialog type unless said otherwise) and runs the posted updates.
  int Skin(HWND hwnd, BOOL skinChildren = FALSE, const wchar_t* skinName = L"dlg", int ctrlType = 55) {
    control = nullptr;
    const int code = g_qvsWndMang.__SkinWindow(set, hwnd, nullptr, skinName, ctrlType, nullptr, skinChildren,
                                               FALSE, nullptr, &control);
    pelk::testing::Pump();
    return code;
  }

  // Loads the described skin, creates a dialog and skins it.
  HWND SkinnedDialog(const DialogSkinDesc& desc = {},
                     DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                     RECT rect = RECT{10, 10, 160, 110},
                     const std::function<void(ui::DialogTemplateBuilder&)>& items = nullptr) {
    if (!LoadDialogSkin(desc)) return nullptr;
    HWND dlg = MakeDialog(style, rect, items);
    if (!dlg) return nullptr;
    EXPECT_EQ(Skin(dlg), QVS_OK);
    return dlg;
  }

  static RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
  // An element of a skinned window's skin, by name; null when there is none.
  static CQVSDrawElementInst* SkinElement(HWND hwnd, const wchar_t* name) {
    CQVSWndPxy* owner = g_qvsWndMang.FindPxy(hwnd);
    return owner != nullptr && owner->GetInstance() != nullptr ? owner->GetInstance()->FindInstance(name) : nullptr;
  }
  static SIZE WindowSize(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  static SIZE ClientSize(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return SIZE{r.right, r.bottom};
  }

  pelk::testing::TempProgramFolder folder;  // the program folder: skins and the log
  CQVSSet* set = nullptr;
  CQVSWndPxy* control = nullptr;

 private:
  std::vector<HWND> dialogs_;
  int skins_ = 0;
};

}  // namespace skinned_dialog
