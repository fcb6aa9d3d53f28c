// The engine's edit window on the headless screen: a skin with an edit
// window "edit" (white background, black text, a fixed-width font, 2-pixel
// borders, scroll-bar parts drawn by "editsb") whose "editinfo" and
// "property" take the test's attributes, and a host popup that records the
// WM_COMMAND codes its edit child sends. The edit is a kWidth x kHeight child
// of the host with control id kEditId.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "testing/ui/ui_input.h"

namespace edit_ctrl_test {

constexpr int kEditId = 101;
constexpr int kWidth = 200, kHeight = 64, kBorder = 2;
constexpr const wchar_t* kHostClass = L"QVS_TESTEDITHOST";

// What the edit's skin says besides the defaults.
struct EditSkin {
  std::string editInfo{};  // attributes of "editinfo": multiline="true" prompt="..." ...
  std::string property{};  // more attributes of "property": text="..." transparent="true" ...
  std::string textColor = "RGB(0,0,0)";
  std::string elements{};  // more elements of the edit's window
  int width = kWidth;
  int height = kHeight;
};

// The WM_COMMAND codes the host heard from the edit, in order.
inline std::vector<UINT>& Heard() {
  static std::vector<UINT> codes;
  return codes;
}

inline LRESULT CALLBACK EditHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kEditId) {
    Heard().push_back(HIWORD(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The font resource the edit draws with.
inline std::string EditFontSection() {
  return "<dsfont><font id=\"editfont\" fontface=\"Courier New\" fontsize=\"14\"/>"
         "<font id=\"promptfont\" fontface=\"Courier New\" fontsize=\"14\" color=\"RGB(0,0,200)\"/></dsfont>";
}

// The edit window's skin and the window drawing its bars.
inline std::string EditSkinWindows(const EditSkin& skin) {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"editsb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  const std::string b = std::to_string(kBorder);
  return "<window name=\"edit\" type=\"edit\"><property bkcolor=\"RGB(255,255,255)\" txtcolor=\"" +
         skin.textColor + "\" font=\"editfont\" borderleft=\"" + b + "\" bordertop=\"" + b +
         "\" borderright=\"" + b + "\" borderbottom=\"" + b + "\" " + skin.property + "/><editinfo " +
         skin.editInfo + "/>" + skin.elements + part("hscroll") + part("vscroll") +
         "</window>"
         "<window name=\"editsb\" type=\"scrollbar\"><scrollinfo width=\"12\" height=\"12\"/></window>";
}

class EditCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Heard().clear();
    skin_test::RegisterHostClass(kHostClass, EditHostProc);
  }
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    DropEdit();
    SkinnedDialogTest::TearDown();
  }

  // The edit and its host go (a table of cases makes one per case).
  void DropEdit() {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    edit.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    hwnd = host = nullptr;
    Heard().clear();
  }

  // Loads the skin and makes the edit in a fresh host; its start-up
  // notifications are forgotten.
  CQVSEditCtrl* MakeEdit(const EditSkin& skin = {}) {
    DropEdit();
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = EditSkinWindows(skin);
    desc.moreSections = EditFontSection();
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr,
                           nullptr, nullptr);
    edit = std::make_unique<CQVSEditCtrl>(set);
    const RECT rect{10, 10, 10 + skin.width, 10 + skin.height};
    EXPECT_EQ(edit->Create(set, L"edit", L"edit", L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId))),
              QVS_OK);
    hwnd = edit->GetHwnd();
    Settle();
    Heard().clear();
    return edit.get();
  }

  // Posted layouts and drawing run, the virtual clock past the range timer.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  // The edit's text as WM_GETTEXT gives it, and WM_GETTEXTLENGTH.
  std::wstring Text() {
    wchar_t buffer[512] = {};
    const auto copied = SendMessageW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<size_t>(copied));
  }
  LRESULT TextLength() { return SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0); }
  // The buffer's whole content, a shown prompt included.
  std::wstring BufferText() {
    CQVString text;
    if (edit->GetBuffer() != nullptr) edit->GetBuffer()->GetText(0, 0, -1, -1, &text);
    return text.GetString();
  }

  // The ordered selection and the caret, as (character, line) points.
  std::pair<POINT, POINT> Selection() {
    POINT start{}, end{};
    edit->GetSelection(&start, &end);
    return {start, end};
  }
  POINT Caret() { return edit->GetCaret(); }

  // How many times the host heard a code.
  static int Count(UINT code) {
    int n = 0;
    for (UINT heard : Heard()) n += heard == code ? 1 : 0;
    return n;
  }

  // The edit drawn afresh: the text runs it drew, in order.
  std::vector<gdi::TextRun> DrawnRuns() {
    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    edit->InvalidateLines(0, -1);
    Settle();
    std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
    gdi::EnableDrawJournal(false);
    return runs;
  }

  std::unique_ptr<CQVSEditCtrl> edit;
  HWND hwnd = nullptr;
  HWND host = nullptr;
};

}  // namespace edit_ctrl_test
