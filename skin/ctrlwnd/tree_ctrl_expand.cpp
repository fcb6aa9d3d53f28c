// The tree window's expanding, collapsing and selecting.
#include "skin/ctrlwnd/tree_ctrl.h"
#include "skin/ctrlwnd/tree_item.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"

namespace {

constexpr UINT kCollapseReset = 0x8000;
constexpr UINT kActionCollapse = 1;
constexpr UINT kActionExpand = 2;
constexpr UINT kActionCollapseReset = 0x8001;
constexpr int kScrollMargin = 12;

}  // namespace

void CQVSTreeCtrl::Expand(QVTREENODE* node, UINT code) {
  CQVSTreeCtrlItem* item = ItemOf(node);
  if (item == nullptr) return;  // the root, a position or a stale handle
  const bool expanded = (item->GetState() & TVIS_EXPANDED) != 0;
  const UINT kind = code & 3;
  const bool expand = kind == 2 || ((kind == 0 || kind == 3) && !expanded);
  if (expand == expanded) return;
  if (expand) {
    // The answer does not stop the expansion.
    Notify(QVS_TVN_ITEMEXPANDING, kActionExpand, nullptr, node, nullptr);
    if ((item = ItemOf(node)) == nullptr) return;
    item->SetState(item->GetState() | TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    item->SetProp(L"expand", L"true", nullptr, 0);
    if (node->firstChild != nullptr) RequestTreeRelayout(node, QVS_TRL_EXPAND);
    Notify(QVS_TVN_ITEMEXPANDED, kActionExpand, nullptr, node, nullptr);
    return;
  }
  const bool reset = (code & kCollapseReset) != 0;
  const UINT action = reset ? kActionCollapseReset : kActionCollapse;
  Notify(QVS_TVN_ITEMEXPANDING, action, nullptr, node, nullptr);
  if ((item = ItemOf(node)) == nullptr) return;
  DWORD state = item->GetState() & ~static_cast<DWORD>(TVIS_EXPANDED);
  if (reset) state &= ~static_cast<DWORD>(TVIS_EXPANDEDONCE);
  item->SetState(state);
  item->SetProp(L"expand", L"false", nullptr, 0);
  if (node->firstChild != nullptr) {
    // Children stay; a visible end inside the subtree is searched again.
    if (IsInSubtree(m_pFirstVisible, node)) m_pFirstVisible = nullptr;
    if (IsInSubtree(m_pLastVisible, node)) m_pLastVisible = nullptr;
    RequestTreeRelayout(node, QVS_TRL_COLLAPSE);
  }
  Notify(QVS_TVN_ITEMEXPANDED, action, nullptr, node, nullptr);
}

void CQVSTreeCtrl::OnItemExpandWritten(CQVSTreeCtrlItem* item, BOOL /*expand*/) {
  Expand(item->GetNode(), TVE_TOGGLE);
}

void CQVSTreeCtrl::InvalidateItem(CQVSTreeCtrlItem* item) {
  if (item == nullptr) return;
  // In the realtime mode the items stand in content coordinates: the whole view is drawn again.
  if (GetScrollMode() == 2)
    AddWholeDirty();
  else
    AddDirty(item->GetArea());
  PostRedraw();
}

void CQVSTreeCtrl::ScrollIntoView(CQVSTreeCtrlItem* item) {
  if (GetScrollMode() == 2) PostLayoutPass(1);
  const RECT area = item->GetArea();
  if (IsRectEmpty(&area)) return;
  const RECT view = ItemViewRect();
  int delta = 0;
  if (area.top < view.top)
    delta = area.top - view.top - kScrollMargin;
  else if (area.bottom > view.bottom)
    delta = area.bottom - view.bottom + kScrollMargin;
  if (delta != 0) OnPxyScroll(1, QVS_SB_SET, GetBar(1).si.nPos + delta);
}

void CQVSTreeCtrl::SelectItem(QVTREENODE* node, int cause, BOOL notify) {
  if (node != nullptr && ItemOf(node) == nullptr) return;
  if (node == m_pSelected) return;
  QVTREENODE* old = m_pSelected;
  CQVSTreeCtrlItem* oldItem = ItemOf(old);
  if (oldItem != nullptr) {
    oldItem->SetProp(L"select", L"false", nullptr, 0);
    oldItem->SetState(oldItem->GetState() & ~static_cast<DWORD>(TVIS_SELECTED));
  }
  CQVSTreeCtrlItem* item = ItemOf(node);
  m_pSelected = node;
  if (item != nullptr) {
    item->SetProp(L"select", L"true", nullptr, 0);
    item->SetState(item->GetState() | TVIS_SELECTED);
    ScrollIntoView(item);
  }
  InvalidateItem(item != nullptr ? item : oldItem);
  if (notify) Notify(QVS_TVN_SELCHANGED, static_cast<UINT>(cause), old, node, nullptr);
}
