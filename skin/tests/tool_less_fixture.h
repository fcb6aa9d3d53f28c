// The windowless tool bar and tab strip in a skinned host dialog: the
// dialog's skin hosts a tool bar "tbl" (20, 40, 100 x 20) and a tab strip
// "tabl" (20, 70, 120 x 80) through control elements; the dialog holds three
// page windows (statics with ids 201-203 and texts "page1"-"page3") and an
// element "pane" of its own skin that pages may show. Notifications of
// either control go to a recording callback.
//
// The control skins are the tool-bar window tests' (item templates "btn"
// and "tab", arrow parts 17 long, the attributes of "tbinfo"/"tabinfo" and
// the "tbitem" children from the test), named "tbl" and "tabl".
#pragma once

#include <string>

#include "skin/tests/toolbar_ctrl_fixture.h"
#include "skin/tests/wndless_ctrls_fixture.h"
#include "skin/windowless/tab_less.h"
#include "skin/windowless/toolbar_less.h"
#include "skin/windowless/toolbar_less_item.h"

namespace tool_less_test {

inline const int kArrow = toolbar_test::kArrow;
constexpr UINT kToolId = 31, kTabId = 32;
constexpr int kPageIds[] = {201, 202, 203};

inline std::string ToolLessSkinWindows(const std::string& tbinfo, const std::string& items,
                                       const std::string& tabinfo, const std::string& tabItems) {
  return toolbar_test::ToolbarSkinWindow(tbinfo, items, "", false, "tbl") +
         toolbar_test::ToolbarSkinWindow(tabinfo, tabItems, "", true, "tabl") + menu_ctrl_test::MenuSkinWindows();
}

inline std::string ToolLessElements() {
  return "<ctrl id=\"tblhost\" wndless=\"true\" text=\"tbl\" left=\"20\" top=\"40\" width=\"100\" height=\"20\"/>"
         "<ctrl id=\"tabhost\" wndless=\"true\" text=\"tabl\" left=\"20\" top=\"70\" width=\"120\" height=\"80\"/>"
         "<rect id=\"pane\" name=\"pane\" left=\"160\" top=\"70\" width=\"40\" height=\"40\" "
         "bkcolor=\"RGB(0,128,0)\"/>";
}

class ToolLessTest : public wndless_ctrls::WndlessCtrlTest {
 protected:
  // The host dialog with both skins; false when it could not be made.
  bool Host(const std::string& tbinfo, const std::string& items = "", const std::string& tabinfo = "",
            const std::string& tabItems = "") {
    // Clicks of an earlier dialog at the same place make no double click with this one's.
    pelk::testing::Advance(1000);
    HostDialog(ToolLessElements(), ToolLessSkinWindows(tbinfo, items, tabinfo, tabItems), RECT{10, 10, 230, 170},
               [](ui::DialogTemplateBuilder& b) {
                 for (int i = 0; i < 3; ++i)
                   b.Item(ui::DialogAtom::Static, kPageIds[i], RECT{150, 100 + 10 * i, 20, 8}, WS_CHILD,
                          (L"page" + std::to_wstring(i + 1)).c_str());
               });
    return dlg != nullptr;
  }
  // The tool bar in a fresh host (items of its skin given).
  CQVSToolLess* MakeBar(const std::string& tbinfo, const std::string& items = "") {
    if (!Host(tbinfo, items)) return nullptr;
    tb = MakeWndless<CQVSToolLess>(L"tbl", L"tbl", kToolId);
    if (tb != nullptr) notes.Attach(tb);
    Settle();
    return tb;
  }
  // The tab strip in a fresh host.
  CQVSTabLess* MakeTabs(const std::string& tabinfo, const std::string& tabItems = "") {
    if (!Host("", "", tabinfo, tabItems)) return nullptr;
    tabs = MakeWndless<CQVSTabLess>(L"tabl", L"tabl", kTabId);
    if (tabs != nullptr) notes.Attach(tabs);
    Settle();
    return tabs;
  }

  CQVSTBCtrlItem* Insert(CQVSToolLess* bar, const wchar_t* id, QVTREENODE* parent = nullptr,
                         QVTREENODE* after = QVTREE_LAST, int width = -1, const wchar_t* text = nullptr) {
    return bar->InsertItem(nullptr, parent, after, id, nullptr, text, nullptr, nullptr, width, -1, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
  }
  // Skin rectangle of the control -> a screen point inside it (dx from its centre).
  static POINT OnScreen(CQVSWndPxy* control, RECT r, int dx = 0) {
    control->SkinToScreen(&r);
    return POINT{(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2};
  }
  static RECT ItemRect(CQVSToolLess* bar, const wchar_t* id) {
    CQVSTBCtrlItem* item = bar->FindItemById(id);
    return item != nullptr ? item->GetArea() : RECT{};
  }
  // A click of its own (never the second of a double click).
  static void ClickAt(POINT p) {
    pelk::testing::Advance(1000);
    pelk::testing::Click(p.x, p.y, 1);
    Settle();
  }
  HWND Page(int index) const { return GetDlgItem(dlg, kPageIds[index]); }
  // A page's rectangle in the dialog's client coordinates.
  RECT PageRect(int index) const {
    RECT r{};
    GetWindowRect(Page(index), &r);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  CQVSToolLess* tb = nullptr;
  CQVSTabLess* tabs = nullptr;
  wndless_ctrls::NotifyLog<QVSNMTOOLBAR> notes;
};

}  // namespace tool_less_test
