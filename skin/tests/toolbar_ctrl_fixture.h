// A tool-bar window on the headless screen: the engine started, a skin with
// a tool bar window "tb" loaded, a host window at (100, 100) that records the
// bar's WM_NOTIFY records (fields copied out while the handler runs) and
// answers -808 as the test says, and the bar created as its child at (0, 0).
//
// The skin: item templates "btn" (a "text" child) and "tab" (with a
// close box "close" at its right end, 6 x 6), the arrow parts
// ("leftarrow"/"rightarrow" and "uparrow"/"downarrow", 17 long), and the
// attributes of "tbinfo" and the window's "tbitem" children from the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/menu_ctrl_fixture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/bars/tab_wnd.h"
#include "skin/windowed/bars/toolbar_core_item.h"
#include "skin/window/wnd_pxy.h"
#include "skin/windowed/bars/toolbar_wnd.h"
#include "testing/ui/ui_input.h"

namespace toolbar_test {

constexpr int kLeft = 100, kTop = 100;
// The arrows are as wide as the engine's scroll bars: SM_CXVSCROLL as the
// library read it, the theme's.
inline const int kArrow = g_nQvsVScrollWidth;

// One notification as the host saw it.
struct Note {
  int code;
  UINT action;
  QVTREENODE* first;
  std::wstring firstId;
  QVTREENODE* second;
  std::wstring secondId;
  UINT secondState;
  POINT point;
};

inline std::string ToolbarSkinWindow(const std::string& tbinfo, const std::string& items,
                                     const std::string& property = "", bool tab = false,
                                     const std::string& name = "tb") {
  auto part = [](const char* name) {
    return std::string("<rect id=\"") + name + "\" name=\"" + name + "\" ctlpart=\"" + name +
           "\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(0,0,200)\"/>";
  };
  const std::string text =
      "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
      "bottom=\"default:bottom,0\" color=\"RGB(0,0,0)\"/>";
  return "<window name=\"" + name + "\" type=\"" + (tab ? "tabctrl" : "toolbar") +
         "\"><property bkcolor=\"RGB(255,255,255)\" " + property + "/><" + (tab ? "tabinfo " : "tbinfo ") + tbinfo +
         "/>" +
         "<tbitemelm id=\"btn\" name=\"btn\" template=\"true\" bkcolor=\"RGB(220,220,220)\">" + text +
         "</tbitemelm>"
         "<tbitemelm id=\"tab\" name=\"tab\" template=\"true\" width=\"30\" closeelement=\"close\" "
         "bkcolor=\"RGB(200,230,200)\">" +
         text +
         "<rect id=\"close\" name=\"close\" left=\"default:right,-6\" top=\"0\" width=\"6\" height=\"6\" "
         "bkcolor=\"RGB(200,0,0)\"/></tbitemelm>" +
         part("leftarrow") + part("rightarrow") + part("uparrow") + part("downarrow") + items + "</window>";
}

// The ids of an item container's children in its order, comma-separated.
inline std::wstring ContainerIds(CQVSDrawElementInst* instance) {
  std::wstring ids;
  auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(instance);
  if (container == nullptr) return ids;
  for (CQVListNode* n = container->Children().List(QVS_LIST_CHILD).GetHead(); n; n = n->GetNext()) {
    if (!ids.empty()) ids += L',';
    ids += CQVSDrawElementInstPos::FromNode(n)->GetName();
  }
  return ids;
}

class ToolbarCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    ASSERT_TRUE(CQVSToolbarCtrl::RegisterClassW());
    ASSERT_TRUE(CQVSTabCtrl::RegisterClassW());
    Current() = this;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QVS_TBTESTHOST";
    RegisterClassExW(&wc);
  }
  void TearDown() override {
    if (host && IsWindow(host)) DestroyWindow(host);
    pelk::testing::Pump();
    bar.reset();
    Current() = nullptr;
    SkinnedDialogTest::TearDown();
  }

  // Loads the skin and creates the bar (width x height, skin coordinates =
  // client coordinates: the bar has no borders).
  CQVSToolbarCtrl* MakeBar(const std::string& tbinfo, const std::string& items = "", int width = 100,
                           int height = 20, const std::string& property = "") {
    skinned_dialog::DialogSkinDesc desc;
    // The menu windows serve the overflow menu.
    desc.moreWindows = ToolbarSkinWindow(tbinfo, items, property, makeTab) + menu_ctrl_test::MenuSkinWindows();
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, L"QVS_TBTESTHOST", L"host", WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    if (makeTab)
      bar = std::make_unique<CQVSTabCtrl>(set, nullptr, FALSE);
    else
      bar = std::make_unique<CQVSToolbarCtrl>(set, nullptr, FALSE);
    const RECT rect{0, 0, width, height};
    EXPECT_EQ(bar->Create(set, L"tb", L"tb", L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(7))),
              QVS_OK);
    Settle();
    return bar.get();
  }

  // Runs the posted actions and the 50 ms range timer on the virtual clock.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      pelk::testing::Pump();
      pelk::testing::Advance(60);
    }
    pelk::testing::Pump();
  }

  CQVSTBCtrlItem* Insert(const wchar_t* id, QVTREENODE* parent = nullptr, QVTREENODE* after = QVTREE_LAST,
                         const wchar_t* text = nullptr, const wchar_t* tmpl = nullptr, int width = -1) {
    return bar->InsertItem(tmpl, parent, after, id, nullptr, text, nullptr, nullptr, width, -1, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
  }
  QVTREENODE* Node(const wchar_t* id) { return bar->FindNodeById(id); }

  // The ids of the items in the container's order.
  std::wstring ContainerOrder() { return ContainerIds(bar->GetItemContainer()); }
  // The codes of the recorded notifications, in order.
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Note& note : notes) codes.push_back(note.code);
    return codes;
  }

  // A point inside an item or a rectangle (skin = client coordinates) on the screen.
  static POINT OnScreen(const RECT& r, int dx = 0) {
    return POINT{kLeft + (r.left + r.right) / 2 + dx, kTop + (r.top + r.bottom) / 2};
  }
  void ClickAt(POINT p, int button = 1) {
    pelk::testing::Click(p.x, p.y, button);
    pelk::testing::Pump();
  }

  bool makeTab = false;  // a tab control ("tabctrl" skin, "tabinfo") instead of a tool bar
  std::unique_ptr<CQVSToolbarCtrl> bar;
  HWND host = nullptr;
  std::vector<Note> notes;
  std::function<LRESULT(const QVSNMTOOLBAR&)> onNotify;

 private:
  static ToolbarCtrlTest*& Current() {
    static ToolbarCtrlTest* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ToolbarCtrlTest* test = Current();
    if (msg == WM_NOTIFY && test != nullptr) {
      const auto* record = reinterpret_cast<const QVSNMTOOLBAR*>(lParam);
      auto text = [](const wchar_t* s) { return std::wstring(s ? s : L""); };
      const CQVSItemTree& tree = test->bar->GetTree();
      test->notes.push_back(Note{static_cast<int>(record->hdr.code), record->action,
                                 tree.NodeOf(record->itemOld.hItem), text(record->itemOld.pszId),
                                 tree.NodeOf(record->itemNew.hItem), text(record->itemNew.pszId),
                                 record->itemNew.state, record->ptDrag});
      return test->onNotify ? test->onNotify(*record) : 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
};

}  // namespace toolbar_test
