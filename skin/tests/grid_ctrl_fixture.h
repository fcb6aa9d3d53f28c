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

#include "skin/tests/listbox_fixture.h"
#include "skin/windowed/lists/grid_wnd.h"
#include "skin/windowed/lists/grid_wnd_item.h"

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
  return std::string(
             "<window name=\"gd\" type=\"grid\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"") +
         kModes[mode] + "\" " + property + "/>" + part("hscroll") + part("vscroll") +
         "<gridinfo itemtemplate=\"tile\" " + gridInfo +
         "/>"
         "<group id=\"tile\" name=\"tile\" template=\"true\" window=\"tilewin\"/>"
         "<group id=\"wide\" name=\"wide\" template=\"true\" window=\"tilewin\" width=\"90\"/>"
         "<griditem id=\"t1\" text=\"T1\"/><griditem id=\"t2\" text=\"T2\"/>"
         "<griditem id=\"t3\" text=\"T3\"/><griditem id=\"t4\" text=\"T4\"/>"
         "</window>"
         "<window name=\"tilewin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(250,230,200)\"/>"
         "<rect id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"12\" height=\"12\" "
         "bkcolor=\"RGB(0,120,0)\"/>"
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

class GridCtrlTest : public listbox_test::ItemListTest<CQVSGridCtrl> {
 protected:
  // Loads the skin and creates the grid.
  CQVSGridCtrl* MakeGrid(int mode = 1, const std::string& gridInfo = kCells,
                         const std::string& property = "") {
    return MakeWindow(GridSkinWindows(mode, gridInfo, property), L"gd", kHeight);
  }

  std::unique_ptr<CQVSGridCtrl>& grid = window;
};

}  // namespace grid_test
