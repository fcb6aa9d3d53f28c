// The windowless tree in a skinned host dialog: the dialog holds the control
// element "tl" (200 x 100 at (10, 40)) and the tree skin "treeless" (item
// height 20, indent 16, a vertical bar drawn by "tlsb"), whose item template
// "tlrow" shows the window "tlrowwin": a "content" group holding an "icon"
// and a "text". Notifications are recorded with their QVSNMTREECTRL records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/tests/wndless_ctrls_fixture.h"
#include "skin/windowless/tree_less.h"
#include "skin/windowless/tree_less_item.h"
#include "testing/ui/ui_input.h"

namespace tree_less_test {

constexpr int kItemHeight = 20, kIndent = 16, kViewHeight = 100;

// The skin windows of the tree: "clickexpand" as given.
inline std::string TreeLessSkinWindows(bool clickExpand) {
  return std::string(
             "<window name=\"treeless\" type=\"tree\"><property bkcolor=\"RGB(255,255,255)\" "
             "scrollmode=\"view\" "
             "vscroll=\"true\" enablevscroll=\"true\"/>"
             "<group id=\"vscroll\" ctlpart=\"vscroll\" window=\"tlsb\" disparea=\"nc\" left=\"0\" top=\"0\" "
             "right=\"default:right,0\" bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
             "<treeinfo itemheight=\"20\" indent=\"16\" itemtemplate=\"tlrow\" clickexpand=\"") +
         (clickExpand ? "true" : "false") +
         "\"/>"
         "<group id=\"tlrow\" name=\"tlrow\" template=\"true\" window=\"tlrowwin\" left=\"0\" width=\"180\"/>"
         "<group id=\"tltall\" name=\"tltall\" template=\"true\" window=\"tlrowwin\" left=\"0\" "
         "width=\"180\" "
         "height=\"35\"/>"
         "</window>"
         "<window name=\"tlrowwin\">"
         "<group id=\"content\" name=\"content\" left=\"0\" top=\"0\" width=\"150\" height=\"20\">"
         "<image id=\"icon\" name=\"icon\" left=\"0\" top=\"2\" width=\"16\" height=\"16\"/>"
         "<text id=\"text\" name=\"text\" left=\"20\" top=\"0\" width=\"130\" height=\"20\"/>"
         "</group></window>"
         "<window name=\"tlsb\" type=\"scrollbar\"><scrollinfo width=\"17\" height=\"17\"/></window>";
}

// The dialog's element that hosts the tree.
inline std::string TreeLessElements() {
  return "<ctrl id=\"tl\" name=\"tl\" wndless=\"true\" text=\"tl\" left=\"10\" top=\"40\" width=\"200\" "
         "height=\"100\"/>";
}

class TreeLessTest : public wndless_ctrls::WndlessCtrlTest {
 protected:
  // The dialog and its tree, told to the log.
  // The handle a host is given for a node.
  HTREEITEM H(QVTREENODE* node) { return tree->GetTree().HandleOf(node); }

  CQVSTreeLess* MakeTree(bool clickExpand = false) {
    HostDialog(TreeLessElements(), TreeLessSkinWindows(clickExpand), RECT{10, 10, 230, 170});
    tree = MakeWndless<CQVSTreeLess>(L"treeless", L"tl", 77);
    if (tree != nullptr) log.Attach(tree);
    return tree;
  }

  // An item with a text, last under the parent.
  QVTREENODE* Add(QVTREENODE* parent, const wchar_t* text) {
    return tree->InsertAfter(nullptr, parent, QVTREE_LAST, L"content/text", text, nullptr, nullptr);
  }

  // a(a1(a11, a12), a2), b, all expanded, laid out and ranged.
  void ThreeLevels() {
    a = Add(QVTREE_ROOT, L"A");
    a1 = Add(a, L"A1");
    a11 = Add(a1, L"A11");
    a12 = Add(a1, L"A12");
    a2 = Add(a, L"A2");
    b = Add(QVTREE_ROOT, L"B");
    tree->Expand(a, TVE_EXPAND);
    tree->Expand(a1, TVE_EXPAND);
    Settle();
    log.Clear();
  }

  CQVSTreeLessElementInst* Item(QVTREENODE* node) { return tree->ItemOf(node); }

  // The screen point at the middle of an item.
  POINT ScreenOf(QVTREENODE* node) {
    RECT area = Item(node)->GetArea();
    tree->SkinToScreen(&area);
    return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  }

  // The text of the items shown, in display order.
  std::wstring Shown() {
    std::wstring text;
    for (QVTREENODE* n = tree->GetFirstChildItem(QVTREE_ROOT); n != nullptr; n = tree->NextVisible(n)) {
      if (!Item(n)->IsVisible()) continue;
      CQVString value;
      Item(n)->GetText(&value, L"content/text");
      if (!text.empty()) text += L',';
      text += value.GetString();
    }
    return text;
  }

  CQVSTreeLess* tree = nullptr;
  wndless_ctrls::NotifyLog<QVSNMTREECTRL> log;
  QVTREENODE *a = nullptr, *a1 = nullptr, *a11 = nullptr, *a12 = nullptr, *a2 = nullptr, *b = nullptr;
};

}  // namespace tree_less_test
