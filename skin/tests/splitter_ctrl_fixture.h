// The splitter windows of a skinned dialog, as skin text: a "vert" splitter
// (ids and margins below) between a blue pane on its left and a red one on
// its right, and a "horz" splitter above a green pane; the panes are placed
// relative to their splitter's element, so they follow it; a dark strip
// fills the client area's right part from x = 300 down to the splitter's
// bottom, under the red pane. Positions are in the dialog's client
// coordinates; the rest of the client area is white. (The track line is
// drawn on the screen overlay, which adds to what lies below: over white it
// cannot be seen, so the lines the tests look for lie over colour.)
#pragma once

#include <string>

#include "platform/win/types.h"

namespace splitter_test {

constexpr int kVertId = 150, kHorzId = 151;
// The vertical splitter is 10 x 100 at (150, 0); the horizontal one 100 x 10 at (0, 150).
constexpr int kThickness = 10;
constexpr int kVertLeftMin = 40, kVertRightMin = 30;
constexpr COLORREF kLeftPane = RGB(0, 0, 220);
constexpr COLORREF kRightPane = RGB(220, 0, 0);
constexpr COLORREF kStrip = RGB(0, 0, 120);

inline std::string SplitterSkinWindows() {
  return "<window name=\"spv\" type=\"splitter\"><property bkcolor=\"RGB(90,90,90)\"/>"
         "<splitterinfo orient=\"vert\" leftmin=\"40\" rightmin=\"30\"/></window>"
         "<window name=\"sph\" type=\"splitter\"><property bkcolor=\"RGB(90,90,90)\"/>"
         "<splitterinfo orient=\"horz\" leftmin=\"20\" rightmin=\"20\"/></window>";
}

inline std::string SplitterElements() {
  return "<rect id=\"strip\" name=\"strip\" left=\"300\" top=\"0\" right=\"default:right,0\" "
         "height=\"100\" bkcolor=\"RGB(0,0,120)\"/>"
         "<rect id=\"lpane\" name=\"lpane\" left=\"0\" top=\"0\" right=\"vsplit:left,0\" height=\"100\" "
         "bkcolor=\"RGB(0,0,220)\"/>"
         "<rect id=\"rpane\" name=\"rpane\" left=\"vsplit:right,0\" top=\"0\" width=\"60\" height=\"100\" "
         "bkcolor=\"RGB(220,0,0)\"/>"
         "<rect id=\"bpane\" name=\"bpane\" left=\"0\" top=\"hsplit:bottom,0\" width=\"100\" height=\"40\" "
         "bkcolor=\"RGB(0,160,0)\"/>"
         "<splitter id=\"vsplit\" name=\"vsplit\" window=\"spv\" create=\"true\" wndid=\"150\" left=\"150\" "
         "top=\"0\" width=\"10\" height=\"100\"/>"
         "<splitter id=\"hsplit\" name=\"hsplit\" window=\"sph\" create=\"true\" wndid=\"151\" left=\"0\" "
         "top=\"150\" width=\"100\" height=\"10\"/>";
}

}  // namespace splitter_test
