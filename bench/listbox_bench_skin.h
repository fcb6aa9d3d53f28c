// The skin of the list-box benches: a list box "lb" in the realtime scroll
// mode, 20-pixel rows of a background, an icon and a text from the template
// "row", and its scroll bar "sb".
#pragma once

#include <string>

namespace skin_bench {

inline std::string ListBoxSkinDocument() {
  return "<theme><manifest/><dswindow>"
         "<window name=\"lb\" type=\"listbox\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"realtime\"/>"
         "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
         "<listboxinfo itemheight=\"20\" itemtemplate=\"row\"/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\"/></window>"
         "<window name=\"rowwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(230,230,250)\"/>"
         "<rect id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"16\" height=\"16\" bkcolor=\"RGB(0,120,0)\"/>"
         "<text id=\"text\" name=\"text\" left=\"22\" top=\"2\" right=\"default:right,-2\" "
         "bottom=\"default:bottom,0\"/></window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>"
         "</dswindow></theme>";
}

}  // namespace skin_bench
