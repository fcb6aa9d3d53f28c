// The tree window's navigation: the tree-view relations of GetNextItem and
// the parent, child and sibling walks hosts use. Every handle is checked
// before it is read: the root position stands for the root node, the first
// and last positions are no items, and a node counts only while it is live
// and its item still names it.
#include "skin/ctrlwnd/tree_ctrl.h"
#include "skin/ctrlwnd/tree_item.h"

namespace {

bool IsPlaceCode(const QVTREENODE* node) { return node == QVTREE_FIRST || node == QVTREE_LAST; }

bool IsExpanded(const QVTREENODE* node) {
  const auto* item = static_cast<const CQVSTreeCtrlItem*>(node->data);
  return item != nullptr && (item->GetState() & TVIS_EXPANDED) != 0;
}

}  // namespace

QVTREENODE* CQVSTreeCtrl::GetParentItem(QVTREENODE* node) {
  if (node == nullptr || node == QVTREE_ROOT || IsPlaceCode(node) || ItemOf(node) == nullptr) return nullptr;
  return ItemOf(node->parent) != nullptr ? node->parent : nullptr;
}

QVTREENODE* CQVSTreeCtrl::GetFirstChildItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) node = m_tree.GetRootNode();
  else if (ItemOf(node) == nullptr) return nullptr;
  return ItemOf(node->firstChild) != nullptr ? node->firstChild : nullptr;
}

QVTREENODE* CQVSTreeCtrl::GetLastChildItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) node = m_tree.GetRootNode();
  else if (ItemOf(node) == nullptr) return nullptr;
  return ItemOf(node->lastChild) != nullptr ? node->lastChild : nullptr;
}

QVTREENODE* CQVSTreeCtrl::GetPrevSiblingItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) return GetLastChildItem(QVTREE_ROOT);
  if (ItemOf(node) == nullptr) return nullptr;
  return ItemOf(node->prev) != nullptr ? node->prev : nullptr;
}

QVTREENODE* CQVSTreeCtrl::GetNextSiblingItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) return GetFirstChildItem(QVTREE_ROOT);
  if (ItemOf(node) == nullptr) return nullptr;
  return ItemOf(node->next) != nullptr ? node->next : nullptr;
}

QVTREENODE* CQVSTreeCtrl::NextShown(QVTREENODE* node) const { return m_tree.NextShown(node, IsExpanded); }

QVTREENODE* CQVSTreeCtrl::PrevShown(QVTREENODE* node) const { return m_tree.PrevShown(node, IsExpanded); }

QVTREENODE* CQVSTreeCtrl::NextVisible(QVTREENODE* node) const {
  return ItemOf(node) != nullptr ? NextShown(node) : nullptr;
}

QVTREENODE* CQVSTreeCtrl::PrevVisible(QVTREENODE* node) const {
  return ItemOf(node) != nullptr ? PrevShown(node) : nullptr;
}

QVTREENODE* CQVSTreeCtrl::GetNextItem(QVTREENODE* node, int code) {
  switch (code) {
    case QVS_TVGN_ROOT: return GetFirstChildItem(QVTREE_ROOT);
    case QVS_TVGN_FIRSTVISIBLE: return ItemOf(m_pFirstVisible) ? m_pFirstVisible : nullptr;
    case QVS_TVGN_LASTVISIBLE: return ItemOf(m_pLastVisible) ? m_pLastVisible : nullptr;
    case QVS_TVGN_NEXT: return GetNextSiblingItem(node);
    case QVS_TVGN_PREVIOUS: return GetPrevSiblingItem(node);
    case QVS_TVGN_PARENT: return GetParentItem(node);
    case QVS_TVGN_CHILD: return GetFirstChildItem(node);
    case QVS_TVGN_NEXTVISIBLE: return node == m_pLastVisible ? nullptr : NextVisible(node);
    case QVS_TVGN_PREVIOUSVISIBLE: return node == m_pFirstVisible ? nullptr : PrevVisible(node);
    default: return nullptr;
  }
}
