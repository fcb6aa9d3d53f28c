// The engine's combo box on the headless screen: a skin with a combo box "cb"
// (an edit part placed by its "editpart" element, a 20-pixel arrow, four
// items Apple, Banana, Cherry and Date), a drop-list "cbdd" without an edit
// part, the edit part's window "comboedit" and the drop-down's list box
// "combolistbox" (20-pixel rows, 1-pixel borders). A host window records the
// WM_COMMAND codes the combo box sends; the combo box is a 200 x 24 child at
// (20, 20) of the host, which sits at (50, 50) unless a test moves it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/combobox.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/edits/combobox_wnd_edit.h"
#include "skin/windowed/edits/combobox_wnd_list.h"
#include "testing/ui/ui_input.h"

namespace combobox_test {

constexpr int kComboId = 120;
constexpr int kHostLeft = 50, kHostTop = 50;
constexpr int kLeft = 20, kTop = 20, kWidth = 200, kHeight = 24;
constexpr int kRow = 20, kListBorder = 1, kArrow = 20, kItems = 4;
constexpr const wchar_t* kHostClass = L"QVS_TESTCOMBOHOST";

// The skin windows of the combo boxes, their parts and the rows of the list;
// `comboInfo` adds attributes to the "comboboxinfo" of "cb".
inline std::string ComboBoxSkinWindows(const std::string& comboInfo = "") {
  const std::string items =
      "<comboboxitem id=\"apple\" text=\"Apple\"/><comboboxitem id=\"banana\" text=\"Banana\"/>"
      "<comboboxitem id=\"cherry\" text=\"Cherry\"/><comboboxitem id=\"date\" text=\"Date\"/>";
  const std::string arrow =
      "<rect id=\"arrowbg\" name=\"arrowbg\" left=\"default:right,-" + std::to_string(kArrow) +
      "\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(0,90,200)\"/>";
  auto combo = [&](const char* name, const std::string& info, const std::string& inner) {
    return std::string("<window name=\"") + name +
           "\" type=\"combobox\"><property bkcolor=\"RGB(255,255,255)\"/><comboboxinfo arrowwidth=\"" +
           std::to_string(kArrow) + "\" " + info + "/>" + items + inner + arrow + "</window>";
  };
  return combo("cb", comboInfo,
               "<edit id=\"editpart\" name=\"editpart\" wndid=\"1001\" left=\"2\" top=\"2\" "
               "right=\"default:right,-" +
                   std::to_string(kArrow + 2) + "\" bottom=\"default:bottom,-2\"/>") +
         combo("cbdd", "combotype=\"dropdownlist\"",
               "<text id=\"shown\" name=\"shown\" left=\"4\" top=\"2\" width=\"150\" height=\"20\"/>") +
         "<window name=\"comboedit\" type=\"edit\"><property bkcolor=\"RGB(255,255,230)\" "
         "txtcolor=\"RGB(0,0,0)\"/><editinfo/></window>"
         "<window name=\"combolistbox\" type=\"listbox\"><property bkcolor=\"RGB(255,255,255)\" "
         "scrollmode=\"content\" borderleft=\"1\" bordertop=\"1\" borderright=\"1\" borderbottom=\"1\"/>"
         "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"combosb\" disparea=\"nc\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
         "<listboxinfo itemtemplate=\"row\" itemheight=\"" +
         std::to_string(kRow) +
         "\"/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"comborow\"/>"
         "</window>"
         "<window name=\"comborow\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(230,230,250)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"0\" width=\"150\" height=\"20\"/>"
         "</window>"
         "<window name=\"combosb\" type=\"scrollbar\"><scrollinfo width=\"12\" height=\"12\"/></window>";
}

// The control elements of a host dialog making a combo box of each kind
// (control ids 120 and 121).
inline std::string ComboBoxElements() {
  return "<combobox id=\"fruit\" name=\"fruit\" window=\"cb\" create=\"true\" wndid=\"120\" left=\"10\" "
         "top=\"10\" width=\"200\" height=\"24\"/>"
         "<combobox id=\"fruitdd\" name=\"fruitdd\" window=\"cbdd\" create=\"true\" wndid=\"121\" "
         "left=\"10\" "
         "top=\"40\" width=\"200\" height=\"24\"/>";
}

// The WM_COMMAND codes the host heard from the combo box, in order.
inline std::vector<UINT>& Heard() {
  static std::vector<UINT> codes;
  return codes;
}

inline LRESULT CALLBACK ComboHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kComboId) {
    Heard().push_back(HIWORD(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ComboBoxTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Heard().clear();
    skin_test::RegisterHostClass(kHostClass, ComboHostProc);
  }
  void TearDown() override {
    DropCombo();
    SkinnedDialogTest::TearDown();
  }

  // The combo box and its host go (a table of cases makes one per case).
  void DropCombo() {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    combo.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    hwnd = host = nullptr;
    Heard().clear();
  }

  // Loads the skin and makes the combo box of the skin window `skinName` in a
  // host at (hostLeft, hostTop), shown unless `hostVisible` is false;
  // settled, nothing heard kept.
  CQVSComboBox* MakeCombo(const wchar_t* skinName = L"cb", const std::string& comboInfo = "",
                          int hostLeft = kHostLeft, int hostTop = kHostTop, bool hostVisible = true) {
    DropCombo();
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = ComboBoxSkinWindows(comboInfo);
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP | (hostVisible ? WS_VISIBLE : 0), hostLeft, hostTop,
                           400, 300, nullptr, nullptr, nullptr, nullptr);
    combo = std::make_unique<CQVSComboBox>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(combo->Create(set, L"cb", skinName, L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId))),
              QVS_OK);
    hwnd = combo->GetHwnd();
    Settle();
    Heard().clear();
    return combo.get();
  }

  // Posted layouts, the list's range timer and the drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  // Down pressed in the focused edit part; whether the list opened.
  bool OpenFromEdit() {
    SetFocus(EditHwnd());
    pelk::testing::Pump();
    pelk::testing::Key(VK_DOWN);
    Settle();
    return Dropped();
  }

  // The codes heard but the focus ones, which the parts add as the focus moves.
  static std::vector<UINT> Choices() {
    std::vector<UINT> codes;
    for (UINT code : Heard())
      if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS) codes.push_back(code);
    return codes;
  }

  HWND EditHwnd() { return combo->GetEditPart() != nullptr ? combo->GetEditPart()->GetHwnd() : nullptr; }
  HWND ListHwnd() { return combo->GetDropList() != nullptr ? combo->GetDropList()->GetHwnd() : nullptr; }
  bool Dropped() { return ListHwnd() != nullptr && IsWindowVisible(ListHwnd()); }

  std::wstring Text(HWND window) {
    wchar_t buffer[128] = L"";
    GetWindowTextW(window, buffer, 128);
    return buffer;
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(hwnd, message, wParam, lParam);
  }

  // The screen point at the middle of the list's item at an index.
  POINT ItemPoint(int index) {
    CQVSListItemLink* item = combo->GetDropList()->Items().ItemAt(index);
    RECT area = item->Area();
    combo->GetDropList()->SkinToClient(&area);
    POINT point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ClientToScreen(ListHwnd(), &point);
    return point;
  }

  std::unique_ptr<CQVSComboBox> combo;
  HWND hwnd = nullptr;
  HWND host = nullptr;
};

}  // namespace combobox_test
