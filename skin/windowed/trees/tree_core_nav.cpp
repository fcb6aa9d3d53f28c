// The trees' navigation: the tree-view relations of GetNextItem and the
// parent, child and sibling walks hosts use. Every handle is checked before
// it is read: the root position stands for the root node, the first and last
// positions are no items, and a node counts only while it is live and its
// item still names it.
#include "skin/windowed/trees/tree_core.h"

namespace {

bool IsPlaceCode(const QVTREENODE* node) { return node == QVTREE_FIRST || node == QVTREE_LAST; }

bool IsExpandedNode(const QVTREENODE* node) {
  const auto* item = static_cast<const CQVSTreeItemLink*>(node->data);
  return item != nullptr && item->IsExpanded();
}

}  // namespace

QVTREENODE* CQVSTreeItems::NextShown(QVTREENODE* node) const {
  return m_tree.NextShown(node, IsExpandedNode);
}

QVTREENODE* CQVSTreeItems::PrevShown(QVTREENODE* node) const {
  return m_tree.PrevShown(node, IsExpandedNode);
}

QVTREENODE* CQVSTreeItems::GetParentItem(QVTREENODE* node) {
  if (node == nullptr || node == QVTREE_ROOT || IsPlaceCode(node) || LinkOf(node) == nullptr) return nullptr;
  return LinkOf(node->parent) != nullptr ? node->parent : nullptr;
}

QVTREENODE* CQVSTreeItems::GetFirstChildItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT)
    node = m_tree.GetRootNode();
  else if (LinkOf(node) == nullptr)
    return nullptr;
  return LinkOf(node->firstChild) != nullptr ? node->firstChild : nullptr;
}

QVTREENODE* CQVSTreeItems::GetLastChildItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT)
    node = m_tree.GetRootNode();
  else if (LinkOf(node) == nullptr)
    return nullptr;
  return LinkOf(node->lastChild) != nullptr ? node->lastChild : nullptr;
}

QVTREENODE* CQVSTreeItems::GetPrevSiblingItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) return GetLastChildItem(QVTREE_ROOT);
  if (LinkOf(node) == nullptr) return nullptr;
  return LinkOf(node->prev) != nullptr ? node->prev : nullptr;
}

QVTREENODE* CQVSTreeItems::GetNextSiblingItem(QVTREENODE* node) {
  if (node == QVTREE_ROOT) return GetFirstChildItem(QVTREE_ROOT);
  if (LinkOf(node) == nullptr) return nullptr;
  return LinkOf(node->next) != nullptr ? node->next : nullptr;
}

QVTREENODE* CQVSTreeItems::NextVisible(QVTREENODE* node) const {
  return LinkOf(node) != nullptr ? NextShown(node) : nullptr;
}

QVTREENODE* CQVSTreeItems::PrevVisible(QVTREENODE* node) const {
  return LinkOf(node) != nullptr ? PrevShown(node) : nullptr;
}

QVTREENODE* CQVSTreeItems::GetNextItem(QVTREENODE* node, int code) {
  if (m_rules.strictHandles) {
    // A tree whose handles are all checked first: the root or a stale handle names nothing.
    if (LinkOf(node) == nullptr) return nullptr;
    if (code == QVS_TVGN_NEXTVISIBLE && LinkOf(m_pLastVisible) == nullptr) return nullptr;
    if (code == QVS_TVGN_PREVIOUSVISIBLE && LinkOf(m_pFirstVisible) == nullptr) return nullptr;
  }
  switch (code) {
    case QVS_TVGN_ROOT: return GetFirstChildItem(QVTREE_ROOT);
    case QVS_TVGN_FIRSTVISIBLE: return LinkOf(m_pFirstVisible) ? m_pFirstVisible : nullptr;
    case QVS_TVGN_LASTVISIBLE: return LinkOf(m_pLastVisible) ? m_pLastVisible : nullptr;
    case QVS_TVGN_NEXT: return GetNextSiblingItem(node);
    case QVS_TVGN_PREVIOUS: return GetPrevSiblingItem(node);
    case QVS_TVGN_PARENT: return GetParentItem(node);
    case QVS_TVGN_CHILD: return GetFirstChildItem(node);
    case QVS_TVGN_NEXTVISIBLE: return node == m_pLastVisible ? nullptr : NextVisible(node);
    case QVS_TVGN_PREVIOUSVISIBLE: return node == m_pFirstVisible ? nullptr : PrevVisible(node);
    default: return nullptr;
  }
}
