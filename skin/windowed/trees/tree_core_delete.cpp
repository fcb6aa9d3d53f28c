// The trees' items joining and leaving the item tree: deleting subtrees
// depth first with -409 for each item, the references to deleted nodes
// forgotten, and hosts that delete nodes while they are told followed.
#include "skin/windowed/trees/tree_core.h"

#include "skin/instances/ctrl_inst.h"

void CQVSTreeItems::DeleteAllChild(QVTREENODE* node, BOOL free, BOOL relayout) {
  QVTREENODE* root = m_tree.GetRootNode();
  if (node == nullptr || node == QVTREE_ROOT) node = root;
  if (node != root && LinkOf(node) == nullptr) return;
  ForgetNode(node, true);
  // Depth first, each node's children before the node. A host handling -409
  // may delete nodes itself: every step starts again from what is live.
  while (m_tree.IsLive(node) || node == root) {
    QVTREENODE* child = node->firstChild;
    if (child == nullptr) break;
    while (child->firstChild != nullptr) child = child->firstChild;
    Notify(QVS_TVN_DELETEITEM, 0, child, nullptr, nullptr);
    if (!m_tree.IsLive(child)) continue;
    if (CQVSTreeItemLink* item = LinkOf(child)) ReleaseItem(item, free);
    ForgetNode(child, false);
    m_tree.DeleteItem(child);
  }
  if (relayout) RequestTreeRelayout(node == root ? nullptr : node, QVS_TRL_DELETE);
}

int CQVSTreeItems::DeleteItem(QVTREENODE* node, BOOL free) {
  if (node == QVTREE_ROOT || node == m_tree.GetRootNode()) {
    DeleteAllItems();
    return 1;
  }
  if (LinkOf(node) == nullptr) return 0;
  DeleteAllChild(node, free, FALSE);
  if (LinkOf(node) == nullptr) return 1;
  Notify(QVS_TVN_DELETEITEM, 0, node, nullptr, nullptr);
  CQVSTreeItemLink* item = LinkOf(node);
  if (item == nullptr) return 1;  // the host deleted it meanwhile
  QVTREENODE* parent = node->parent;
  QVTREENODE* from = nullptr;
  if (m_rules.deleteRelayoutAtNeighbour)
    from = node->prev != nullptr ? node->prev : (parent == m_tree.GetRootNode() ? nullptr : parent);
  ReleaseItem(item, free);
  ForgetNode(node, false);
  m_tree.DeleteItem(node);
  RequestTreeRelayout(from, QVS_TRL_DELETE);
  return 1;
}

void CQVSTreeItems::ReleaseItem(CQVSTreeItemLink* item, BOOL free) {
  item->SetNode(nullptr);
  CQVSCtrlInst* instance = ItemsInstance();
  if (free && instance != nullptr) instance->RemoveInstance(item->Instance());
}

void CQVSTreeItems::OnItemFreed(CQVSTreeItemLink* item) {
  if (m_bUnskinning || LinkOf(item->GetNode()) != item) return;
  DeleteItem(item->GetNode(), FALSE);
}

QVTREENODE* CQVSTreeItems::LinkNewItem(CQVSTreeItemLink* item, QVTREENODE* parent, QVTREENODE* after) {
  QVTREENODE* node = m_tree.InsertItem(item, parent, after);
  if (node == nullptr) {
    if (CQVSCtrlInst* instance = ItemsInstance()) instance->RemoveInstance(item->Instance());
    return nullptr;
  }
  item->SetNode(node);
  return node;
}
