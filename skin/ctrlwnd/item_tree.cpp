// The item tree of a control window and its live nodes.
#include "skin/ctrlwnd/item_tree.h"

// Wraps the base tree's insertion and deletion so that m_live changes in step with it, and walks
// the nodes in display order.
bool CQVSItemTree::IsPlace(const QVTREENODE* node) const {
  return node == nullptr || node == QVTREE_ROOT || node == QVTREE_FIRST || node == QVTREE_LAST ||
         node == GetRootNode() || IsLive(node);
}

QVTREENODE* CQVSItemTree::InsertItem(void* data, QVTREENODE* parent, QVTREENODE* after) {
  if (!IsPlace(parent) || !IsPlace(after)) return nullptr;
  QVTREENODE* node = CQVTree::InsertItem(data, parent, after);
  if (node != nullptr) m_live.insert(node);
  return node;
}

void CQVSItemTree::ForgetSubtree(const QVTREENODE* node) {
  for (const QVTREENODE* child = node->firstChild; child != nullptr; child = child->next) {
    ForgetSubtree(child);
    m_live.erase(child);
  }
}

void CQVSItemTree::DeleteItem(QVTREENODE* node) {
  if (node == nullptr) return;
  if (node == QVTREE_ROOT || node == GetRootNode()) {
    m_live.clear();
    CQVTree::DeleteItem(node);
    return;
  }
  if (!IsLive(node)) return;
  // Descendants are forgotten while the child links can still be read, before the base tree
  // deletes them.
  ForgetSubtree(node);
  m_live.erase(node);
  CQVTree::DeleteItem(node);
}

QVTREENODE* CQVSItemTree::NextShown(QVTREENODE* node, ExpandedFn expanded) const {
  if (node->firstChild != nullptr && expanded(node)) return node->firstChild;
  // Climbs until some ancestor has a next sibling: after the last child of A comes A's sibling B.
  for (QVTREENODE* n = node; n != nullptr && n != GetRootNode(); n = n->parent)
    if (n->next != nullptr) return n->next;
  return nullptr;
}

QVTREENODE* CQVSItemTree::PrevShown(QVTREENODE* node, ExpandedFn expanded) const {
  // The first child of the root has nothing before it, as the root itself is not shown.
  if (node->prev == nullptr) return node->parent != GetRootNode() ? node->parent : nullptr;
  QVTREENODE* n = node->prev;
  while (n->lastChild != nullptr && expanded(n)) n = n->lastChild;
  return n;
}
