// The engine's tree window on the headless screen: a skin with a tree window
// whose item template "row" shows the window "rowwin" (a "content" group
// holding "icon" and "text"), three levels of static items
// a(a1(a11,a12),a2),b, and a host window that records every notification
// (the fields copied out while it handles them) and answers the comparison
// by item data. The tree is a 300 x 300 popup at (100, 100) telling the host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"
#include "testing/ui/ui_input.h"

namespace tree_ctrl_test {

constexpr int kLeft = 100, kTop = 100, kSize = 300, kItemHeight = 20, kIndent = 16;
constexpr const wchar_t* kHostClass = L"QVS_TESTTREEHOST";

// One notification as the host saw it.
struct Heard {
  int code;
  UINT action;
  QVTREENODE* first;
  QVTREENODE* second;
  std::wstring secondId;
  UINT secondState;
  POINT point;
};

struct HostRecord {
  std::vector<Heard> heard;
  int compares = 0;
  LRESULT beginDragAnswer = 0;
  LPARAM beginDragValue = 0;
  LPARAM endDragItemData = 0;
  HWND endDragTarget = nullptr;
  // The tree whose handles the records carry (set by the fixture).
  const CQVSItemTree* items = nullptr;
  QVTREENODE* NodeOf(HTREEITEM handle) const { return items != nullptr ? items->NodeOf(handle) : nullptr; }
  // Called while a notification is handled (after it was recorded).
  std::function<void(int code, const QVSNMTREECTRL*)> during;
};

inline HostRecord& Host() {
  static HostRecord record;
  return record;
}

inline LRESULT CALLBACK TreeHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NOTIFY) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  const int code = static_cast<int>(hdr->code);
  HostRecord& host = Host();
  // The proxy's own drag notifications carry records of their own: only their code is kept.
  if (code < -600 || code > 0) {
    host.heard.push_back(Heard{code, 0, nullptr, nullptr, L"", 0, POINT{}});
    return 0;
  }
  if (code == QVS_TVN_ENDDRAG) {
    const auto* end = reinterpret_cast<const QVSNMTREEENDDRAG*>(lParam);
    host.heard.push_back(Heard{code, 0, nullptr, host.NodeOf(end->item.hItem),
                               end->item.pszId ? end->item.pszId : L"", end->item.state, end->pt});
    host.endDragItemData = end->item.lParam;
    host.endDragTarget = end->hwndTarget;
    return 0;
  }
  auto* nm = reinterpret_cast<QVSNMTREECTRL*>(lParam);
  host.heard.push_back(Heard{code, nm->action, host.NodeOf(nm->itemOld.hItem), host.NodeOf(nm->itemNew.hItem),
                             nm->itemNew.pszId ? nm->itemNew.pszId : L"", nm->itemNew.state, nm->ptDrag});
  if (host.during) host.during(code, nm);
  if (code == QVS_TVN_COMPARE) {
    ++host.compares;
    const LPARAM a = nm->itemOld.lParam, b = nm->itemNew.lParam;
    return a > b ? 1 : a < b ? -1 : 0;
  }
  if (code == QVS_TVN_BEGINDRAG) {
    reinterpret_cast<QVSNMTREEBEGINDRAG*>(lParam)->value = host.beginDragValue;
    return host.beginDragAnswer;
  }
  return 0;
}

// The skin: the tree window with its bars drawn by "sb", the row window.
inline std::string TreeSkinWindows(int mode, const std::string& treeInfo) {
  auto part = [](const char* name) {
    return std::string("<group id=\"") + name + "\" ctlpart=\"" + name +
           "\" window=\"sb\" disparea=\"nc\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>";
  };
  static const char* const kModes[] = {"view", "content", "realtime"};
  return std::string(
             "<window name=\"tree\" type=\"tree\"><property bkcolor=\"RGB(255,255,255)\" scrollmode=\"") +
         kModes[mode] + "\"/>" + part("hscroll") + part("vscroll") +
         "<treeinfo itemheight=\"20\" indent=\"16\" itemtemplate=\"row\" " + treeInfo +
         "/>"
         "<group id=\"row\" name=\"row\" template=\"true\" window=\"rowwin\" width=\"240\"/>"
         "<group id=\"tall\" name=\"tall\" template=\"true\" window=\"rowwin\" width=\"240\" height=\"35\"/>"
         "<treeitem id=\"a\" text=\"A\"><treeitem id=\"a1\" text=\"A1\"><treeitem id=\"a11\" text=\"A11\"/>"
         "<treeitem id=\"a12\" text=\"A12\"/></treeitem><treeitem id=\"a2\" text=\"A2\"/></treeitem>"
         "<treeitem id=\"b\" text=\"B\"/></window>"
         "<window name=\"rowwin\">"
         "<group id=\"content\" name=\"content\" left=\"0\" top=\"0\" width=\"200\" height=\"20\">"
         "<rect id=\"icon\" name=\"icon\" left=\"0\" top=\"2\" width=\"16\" height=\"16\" "
         "bkcolor=\"RGB(0,120,0)\"/>"
         "<text id=\"text\" name=\"text\" left=\"20\" top=\"0\" width=\"170\" height=\"20\"/>"
         "</group></window>"
         "<window name=\"sb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

class TreeCtrlTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    Host() = HostRecord{};
    skin_test::RegisterHostClass(kHostClass, TreeHostProc);
  }
  void TearDown() override {
    Host().during = nullptr;  // it may hold the test's locals
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    tree.reset();
    Host().items = nullptr;
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogTest::TearDown();
  }

  // Loads the skin in a scroll mode (more "treeinfo" attributes given) and
  // creates the tree; its static items are in, laid out and ranged (with
  // ranged false: laid out and drawn, no timer run).
  CQVSTreeCtrl* MakeTree(int mode = 1, const std::string& treeInfo = "", bool ranged = true) {
    skinned_dialog::DialogSkinDesc desc;
    desc.moreWindows = TreeSkinWindows(mode, treeInfo);
    if (!LoadDialogSkin(desc)) return nullptr;
    host = CreateWindowExW(0, kHostClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    tree = std::make_unique<CQVSTreeCtrl>(set);
    Host().items = &tree->GetTree();
    const RECT rect{kLeft, kTop, kLeft + kSize, kTop + kSize};
    EXPECT_EQ(tree->Create(set, L"tree", L"tree", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr),
              QVS_OK);
    hwnd = tree->GetHwnd();
    tree->SetNotifyWnd(host);
    if (ranged)
      Settle();
    else
      pelk::testing::Pump();
    Host().heard.clear();
    return tree.get();
  }

  // Posted layouts, the range timer and the drawing run.
  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  QVTREENODE* Node(const wchar_t* id) { return tree->FindItemNodeById(id); }
  CQVSTreeCtrlItem* Item(const wchar_t* id) { return tree->ItemOf(Node(id)); }

  // The ids of the items shown, in display order.
  std::wstring Shown() {
    std::wstring text;
    for (QVTREENODE* n = tree->GetFirstChildItem(QVTREE_ROOT); n != nullptr; n = tree->NextVisible(n)) {
      CQVSTreeCtrlItem* item = tree->ItemOf(n);
      if (!item->IsVisible()) continue;
      if (!text.empty()) text += L',';
      text += item->GetId();
    }
    return text;
  }

  // The ids of a node's children, in order.
  std::wstring Children(QVTREENODE* parent) {
    std::wstring text;
    for (QVTREENODE* n = tree->GetFirstChildItem(parent); n != nullptr; n = tree->GetNextSiblingItem(n)) {
      if (!text.empty()) text += L',';
      text += tree->ItemOf(n)->GetId();
    }
    return text;
  }

  // The ids of the item container's children, in its order (display order when sound).
  std::wstring ContainerOrder() {
    std::wstring text;
    auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(tree->GetItemContainer());
    for (CQVListNode* n = group->Children().List(QVS_LIST_CHILD).GetHead(); n != nullptr; n = n->GetNext()) {
      if (!text.empty()) text += L',';
      text += CQVSDrawElementInst::FromNode(n)->GetName();
    }
    return text;
  }

  // The codes heard, in order.
  static std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Heard& h : Host().heard) codes.push_back(h.code);
    return codes;
  }

  // The screen point at the middle of an item.
  POINT ScreenOf(const wchar_t* id) {
    RECT area = Item(id)->GetArea();
    if (tree->GetScrollMode() == 2) tree->ContentToClientRect(&area);
    return POINT{kLeft + (area.left + area.right) / 2, kTop + (area.top + area.bottom) / 2};
  }

  std::unique_ptr<CQVSTreeCtrl> tree;
  HWND hwnd = nullptr;
  HWND host = nullptr;
};

}  // namespace tree_ctrl_test
