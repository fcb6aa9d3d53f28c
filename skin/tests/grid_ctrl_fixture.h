// The engine's grid window on the headless screen: a skin with a grid window
// "gd" whose item template "tile" shows the window "tilewin" (a background,
// an "icon" and a "text"), a "wide" template with its own width, four static
// items t1 .. t4, and the recording host of the list-box tests (every
// WM_NOTIFY and WM_COMMAND it hears). The grid is a 300 x 200 popup at
// (100, 100) telling the host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/ctrlwnd/grid_ctrl.h"
#include "skin/ctrlwnd/grid_item.h"
#include "skin/tests/listbox_fixture.h"

namespace grid_test {

using listbox_test::Heard;
using listbox_test::Host;

constexpr int kLeft = 100, kTop = 100, kWidth = 300, kHeight = 200;

// The grid window "gd" (scroll mode 0 view, 1 content, 2 realtime), its
// tile window and the scroll-bar window "sb"; more "gridinfo" attributes in
// `gridInfo`, more "property" attributes in `property`.
inline std::string GridSkinWindows(int mode, const std::string& gridInfo, const std::string& property = "") {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  static const char* const kModes[] = {"view", "content", "realtime"};
  return std::string("<window name=\"gd\" type=\"grid\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"") +
         kModes[mode] + "\" " + property + "/>" + part("hscroll") + part("vscroll") +
         "<gridinfo itemtemplate=\"tile\" " + gridInfo +
         "/>"
         "<group id=\"tile\" name=\"tile\" template=\"true\" window=\"tilewin\"/>"
         "<group id=\"wide\" name=\"wide\" template=\"true\" window=\"tilewin\" width=\"90\"/>"
         "<griditem id=\"t1\" text=\"T1\"/><griditem id=\"t2\" text=\"T2\"/>"
         "<griditem id=\"t3\" text=\"T3\"/><griditem id=\"t4\" text=\"T4\"/>"
         "</window>"
         "<window name=\"tilewin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(250,230,200)\"/>"
         "<rect id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"12\" height=\"12\" bkcolor=\"RGB(0,120,0)\"/>"
         "<text id=\"text\" name=\"text\" left=\"2\" top=\"16\" right=\"default:right,0\" height=\"16\"/>"
         "</window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

// The element of a host dialog that holds a grid window skinned by "gd".
inline std::string GridCtrlElement(int wndId = 1010) {
  return "<ctrl id=\"grid\" name=\"grid\" wndid=\"" + std::to_string(wndId) +
         "\" window=\"gd\" left=\"10\" top=\"10\" width=\"300\" height=\"200\"/>";
}

// The cells used by most cases: 40 x 30 tiles, 3 columns, 5 and 4 pixels apart.
constexpr const char* kCells =
    "columns=\"3\" itemwidth=\"40\" itemheight=\"30\" columnspace=\"5\" rowspace=\"4\"";

class GridCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = listbox_test::HostRecord{};
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = listbox_test::ListHostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = listbox_test::kHostClass;
    RegisterClassExW(&wc);  // fails harmlessly when an earlier case registered it
  }
  void TearDown() override {
    Host().during = nullptr;
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    grid.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogTest::TearDown();
  }

  // Loads the skin and creates the grid; its static items are in, laid out
  // and ranged, and nothing heard so far is kept.
  CQVSGridCtrl* MakeGrid(int mode = 1, const std::string& gridInfo = kCells, const std::string& property = "") {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = GridSkinWindows(mode, gridInfo, property);
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, listbox_test::kHostClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
    grid = std::make_unique<CQVSGridCtrl>(set);
    const RECT rect{kLeft, kTop, kLeft + kWidth, kTop + kHeight};
    EXPECT_EQ(grid->Create(set, L"gd", L"gd", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr), QVS_OK);
    hwnd = grid->GetHwnd();
    grid->SetNotifyWnd(host);
    Settle();
    Host().heard.clear();
    Host().commands.clear();
    return grid.get();
  }

  // Posted layouts, the range timer and the drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  QVSLISTITEM Item(const wchar_t* id) { return dynamic_cast<CQVSGridCtrlItem*>(grid->FindItemById(id)); }

  // The ids of the items, in list order.
  std::wstring Order() {
    std::wstring text;
    for (CQVSListItemLink* n = grid->Items().Head(); n != nullptr; n = CQVSItemListCore::Next(n)) {
      if (!text.empty()) text += L',';
      text += n->GetRecordId();
    }
    return text;
  }

  static std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Heard& h : Host().heard) codes.push_back(h.code);
    return codes;
  }

  // The screen point at the middle of an item (scroll modes 0 and 1 at the top).
  POINT ScreenOf(QVSLISTITEM handle) {
    RECT area = grid->Items().ItemOf(handle)->Area();
    if (grid->GetScrollMode() == 2) grid->ContentToClientRect(&area);
    return POINT{kLeft + (area.left + area.right) / 2, kTop + (area.top + area.bottom) / 2};
  }
  POINT ScreenOf(const wchar_t* id) { return ScreenOf(Item(id)); }

  std::unique_ptr<CQVSGridCtrl> grid;
  HWND hwnd = nullptr;
  HWND host = nullptr;
};

}  // namespace grid_test
