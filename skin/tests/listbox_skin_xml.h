// The skin of the list-box tests, on the headless and on a real screen: a
// list-box window "lb" whose item template "row" shows the window "rowwin"
// (a background, an "icon" and a "text"), a "tall" template with its own
// height, three static items a, b, c, and the scroll-bar window "sb".
#pragma once

#include <string>

namespace listbox_test {

// The skin: the list-box window with its bars drawn by "sb", the row window.
inline std::string ListBoxSkinWindows(int mode, const std::string& property = "",
                                      const std::string& listInfo = "itemheight=\"20\"") {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  static const char* const kModes[] = {"view", "content", "realtime"};
  return std::string("<window name=\"lb\" type=\"listbox\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"") +
         kModes[mode] + "\" " + property + "/>" + part("hscroll") + part("vscroll") +
         "<listboxinfo itemtemplate=\"row\" " + listInfo +
         "/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\"/>"
         "<group id=\"tall\" name=\"tall\" template=\"true\" window=\"rowwin\" height=\"35\"/>"
         "<listitem id=\"a\" text=\"A\"/><listitem id=\"b\" text=\"B\"/><listitem id=\"c\" text=\"C\"/>"
         "</window>"
         "<window name=\"rowwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(230,230,250)\"/>"
         "<rect id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"16\" height=\"16\" bkcolor=\"RGB(0,120,0)\"/>"
         "<text id=\"text\" name=\"text\" left=\"22\" top=\"0\" width=\"200\" height=\"20\"/>"
         "</window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

}  // namespace listbox_test
