// A windowless list in a skinned host dialog: the list skin "lv" in one of
// its three modes (a row template with "icon" and "text" children; in report
// mode a header row and two columns whose cells have the same children in a
// window of their own), a
// control element that hosts it, and a log of its notifications.
#pragma once

#include <string>
#include <vector>

#include "skin/elements/draw_element.h"
#include "skin/tests/wndless_ctrls_fixture.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"
#include "testing/ui/ui_input.h"

namespace list_less {

// Geometry of the skin (skin pixels at the test screen's scale of 1).
constexpr int kItemHeight = 20;
constexpr int kItemWidth = 60;
constexpr int kHeaderHeight = 18;
constexpr int kBar = 12;
constexpr int kViewWidth = 200;
constexpr int kViewHeight = 100;

// The list skin "lv" in a mode ("icon", "list", "report") with more "lvinfo"
// attributes and the skin's own rows (listitem elements); the part windows.
inline std::string ListLessSkinWindows(const std::string& mode, const std::string& rows = "",
                                       const std::string& lvinfo = "") {
  auto box = [](const char* name, const char* colour) {
    return std::string("<rect id=\"") + name + "\" name=\"" + name +
           "\" left=\"0\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"" +
           colour + "\"/>";
  };
  const std::string parts =
      box("bg", "RGB(250,250,250)") +
      "<image id=\"icon\" name=\"icon\" left=\"2\" top=\"2\" width=\"14\" height=\"14\" "
      "bkcolor=\"RGB(0,120,0)\"/>"
      "<text id=\"text\" name=\"text\" left=\"20\" top=\"2\" right=\"default:right,-2\" "
      "bottom=\"default:bottom,0\"/>";
  return "<window name=\"lv\" type=\"listview\"><property bkcolor=\"RGB(255,255,255)\" "
         "enablevscroll=\"true\"/>"
         "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" "
         "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
         "<lvinfo mode=\"" +
         mode + "\" itemwidth=\"" + std::to_string(kItemWidth) + "\" itemheight=\"" +
         std::to_string(kItemHeight) + "\" itemtemplate=\"row\" header=\"hdr\" " + lvinfo +
         "/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\"/>"
         "<group id=\"hdr\" name=\"hdr\" template=\"true\" window=\"hdrwin\" height=\"" +
         std::to_string(kHeaderHeight) +
         "\"/>"
         "<group id=\"col\" name=\"col\" template=\"true\" window=\"colwin\" height=\"" +
         std::to_string(kHeaderHeight) +
         "\"/>"
         "<group id=\"cell\" name=\"cell\" template=\"true\" window=\"cellwin\" height=\"" +
         std::to_string(kItemHeight) +
         "\"/>"
         "<group id=\"plain\" name=\"plain\" template=\"true\"/>"
         "<rect id=\"notgroup\" name=\"notgroup\" template=\"true\"/>"
         "<column id=\"name\" width=\"80\" minwidth=\"30\" headtemplate=\"col\" itemtemplate=\"cell\" "
         "textelement=\"text\" text=\"Name\"/>"
         "<column id=\"price\" width=\"60\" headtemplate=\"col\" itemtemplate=\"cell\" textelement=\"text\" "
         "text=\"Price\"/>" +
         rows +
         "</window>"
         "<window name=\"rowwin\">" +
         parts +
         "</window>"
         "<window name=\"cellwin\">" +
         parts +
         "</window>"
         "<window name=\"hdrwin\">" +
         box("hbg", "RGB(210,210,230)") +
         "</window>"
         "<window name=\"colwin\">" +
         box("cbg", "RGB(190,190,220)") +
         "<text id=\"text\" name=\"text\" left=\"4\" top=\"1\" right=\"default:right,-6\" "
         "bottom=\"default:bottom,0\"/></window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"" +
         std::to_string(kBar) + "\" height=\"" + std::to_string(kBar) + "\"/></window>";
}

// The control element of the dialog that hosts the list (proxy id "lv").
inline std::string ListLessElements() {
  return "<ctrl id=\"lvc\" name=\"lvc\" wndless=\"true\" text=\"lv\" left=\"10\" top=\"10\" width=\"" +
         std::to_string(kViewWidth) + "\" height=\"" + std::to_string(kViewHeight) + "\"/>";
}

class ListLessTest : public wndless_ctrls::WndlessCtrlTest {
 protected:
  // The list in a dialog, its own rows in, laid out and ranged; the log attached.
  CQVSListLess* MakeList(const std::string& mode, const std::string& rows = "",
                         const std::string& lvinfo = "") {
    HostDialog(ListLessElements(), ListLessSkinWindows(mode, rows, lvinfo), RECT{10, 10, 250, 200});
    list = MakeWndless<CQVSListLess>(L"lv", L"lv", 7);
    if (list == nullptr) return nullptr;
    log.Attach(list);
    Settle();
    return list;
  }

  // Appends rows by id (text "T" + id).
  void AddRows(const std::vector<std::wstring>& ids) {
    for (const std::wstring& id : ids) {
      const std::wstring text = L"T" + id;
      EXPECT_NE(list->InsertItem(nullptr, QVLIST_TAIL, id.c_str(), nullptr, text.c_str(), nullptr, nullptr,
                                 nullptr, nullptr),
                nullptr);
    }
  }

  // The handle of the row with that id, or null.
  CQVListNode* Row(const std::wstring& id) {
    for (CQVListNode* n = list->GetRows().GetHead(); n != nullptr; n = n->GetNext())
      if (id == static_cast<CQVSListItem*>(n)->GetName()) return n;
    return nullptr;
  }
  CQVSListItem* Item(const std::wstring& id) { return list->ItemOfHandle(Row(id)); }

  // The ids of the rows in list order, joined by commas.
  std::wstring Order() {
    std::wstring text;
    for (CQVListNode* n = list->GetRows().GetHead(); n != nullptr; n = n->GetNext()) {
      if (!text.empty()) text += L',';
      text += static_cast<CQVSListItem*>(n)->GetName();
    }
    return text;
  }

  // A row's laid-out rectangle (skin coordinates).
  static RECT Area(CQVSListItem* row) { return row->GetArea(); }

  // The screen point of a skin point of the list.
  POINT Screen(int x, int y) {
    RECT r{x, y, x, y};
    list->SkinToScreen(&r);
    return POINT{r.left, r.top};
  }
  POINT ScreenOfRow(const std::wstring& id, int dx = 30, int dy = kItemHeight / 2) {
    const RECT area = Area(Item(id));
    return Screen(area.left + dx, area.top + dy);
  }

  // A real click at a screen point, then the posted work.
  void ClickAt(POINT p) {
    pelk::testing::Advance(1000);  // no double click with the last press
    pelk::testing::Click(p.x, p.y);
    Settle();
  }

  CQVSListLess* list = nullptr;
  wndless_ctrls::NotifyLog<QVSNMTOOLBAR> log;
};

// The row handle a record part names.
inline CQVListNode* HandleIn(const QVSTBNMITEM& part) { return reinterpret_cast<CQVListNode*>(part.hItem); }

}  // namespace list_less
