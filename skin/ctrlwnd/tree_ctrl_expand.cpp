// The tree window's own part of expanding (the "expand" property follows
// the state) and its selecting, which scrolls the selection into view.
#include "skin/ctrlwnd/tree_ctrl.h"
#include "skin/ctrlwnd/tree_item.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"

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
  QVTREENODE* old = SwapSelection(node);
  CQVSTreeCtrlItem* oldItem = ItemOf(old);
  CQVSTreeCtrlItem* item = ItemOf(node);
  if (item != nullptr) ScrollIntoView(item);
  InvalidateItem(item != nullptr ? item : oldItem);
  if (notify) Notify(QVS_TVN_SELCHANGED, static_cast<UINT>(cause), old, node, nullptr);
}
