// The tree window's own part of expanding (the "expand" property follows
// the state) and its selecting, which scrolls the selection into view.
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

constexpr int kScrollMargin = 12;

}  // namespace

void CQVSTreeCtrl::OnExpandChanged(CQVSTreeItemLink* item, bool expanded) {
  item->Instance()->SetProp(L"expand", expanded ? L"true" : L"false", nullptr, 0);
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
  ScrollItemIntoView(item->GetArea(), kScrollMargin);
}

void CQVSTreeCtrl::SelectItem(QVTREENODE* node, int cause, BOOL notify) {
  if (node != nullptr && ItemOf(node) == nullptr) return;
  if (node == m_pSelected) return;
  QVTREENODE* old = SwapSelection(node);
  CQVSTreeCtrlItem* oldItem = ItemOf(old);
  CQVSTreeCtrlItem* item = ItemOf(node);
  if (item != nullptr) ScrollIntoView(item);
  InvalidateItem(item != nullptr ? item : oldItem);
  if (notify) Notify(QVS_TVN_SELCHANGED, static_cast<UINT>(cause), old, node, nullptr);
}
