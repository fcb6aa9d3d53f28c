// The skins of the header and list-control tests: a header window "hdr"
// whose item template "col" shows "colwin" (a background and a "text"), and
// a list-view window "lv" in a mode, with a "header" element hosting "hdr",
// a row template "row" (cells side by side), a cell template "cell" showing
// "cellwin", an icon template "icon" showing "iconwin", and its scroll bars
// drawn by "lvsb". The columns and rows are the caller's XML.
#pragma once

#include <string>

namespace list_ctrl_test {

// The header window: its item size and template, then the columns given.
inline std::string HeaderSkinWindows(const std::string& columns = "") {
  return "<window name=\"hdr\" type=\"headerctrl\"><property bkcolor=\"RGB(210,210,210)\"/>"
         "<headerinfo itemtemplate=\"col\" itemwidth=\"60\" itemheight=\"24\"/>"
         "<group id=\"col\" name=\"col\" template=\"true\" window=\"colwin\"/>" +
         columns +
         "</window>"
         "<window name=\"colwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,-1\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(180,190,220)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"0\" right=\"default:right,0\" height=\"24\"/>"
         "</window>";
}

// The list-view window in a mode ("icon", "list", "report"), with more
// "lvinfo" attributes, then its columns and rows; the header and the row,
// cell and icon windows with it.
inline std::string ListCtrlSkinWindows(const std::string& mode, const std::string& info, const std::string& columns,
                                       const std::string& rows, const std::string& scrollMode = "content") {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"lvsb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  return "<window name=\"lv\" type=\"listview\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"" +
         scrollMode + "\"/>" +
         part("hscroll") + part("vscroll") +
         "<header id=\"header\" name=\"header\" window=\"hdr\" create=\"true\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" height=\"24\" disparea=\"nc\"/>"
         "<lvinfo mode=\"" +
         mode + "\" itemtemplate=\"row\" columntemplate=\"cell\" itemheight=\"20\" itemwidth=\"100\" " + info +
         "/>"
         "<group id=\"row\" name=\"row\" template=\"true\"/>"
         "<group id=\"icon\" name=\"icon\" template=\"true\" window=\"iconwin\"/>"
         "<group id=\"cell\" name=\"cell\" template=\"true\" window=\"cellwin\"/>" +
         columns + rows +
         "</window>"
         "<window name=\"cellwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"0\" top=\"0\" right=\"default:right,-1\" bottom=\"default:bottom,0\" "
         "bkcolor=\"RGB(235,240,250)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"0\" right=\"default:right,0\" height=\"20\"/>"
         "</window>"
         "<window name=\"iconwin\">"
         "<rect id=\"bg\" name=\"bg\" left=\"2\" top=\"2\" right=\"default:right,-2\" bottom=\"default:bottom,-2\" "
         "bkcolor=\"RGB(200,230,200)\"/>"
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"4\" right=\"default:right,0\" height=\"20\"/>"
         "</window>"
         "<window name=\"lvsb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>" +
         HeaderSkinWindows();
}

// The control elements of a host dialog: a list control in report mode over
// most of the client area.
inline std::string ListCtrlElements() {
  return "<listview id=\"lvctrl\" name=\"lvctrl\" window=\"lv\" create=\"true\" left=\"10\" top=\"10\" "
         "width=\"300\" height=\"200\"/>";
}

}  // namespace list_ctrl_test
