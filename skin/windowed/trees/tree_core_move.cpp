// The trees' item instances in display order: where a subtree's instances
// end, where a moved node's block belongs, moving that block within the list
// that holds the items, and unlinking every item when the instances go.
#include <vector>

#include "skin/instances/element_instance.h"
#include "skin/windowed/trees/tree_core.h"

// Maps tree positions to places in the flat instance list, where a subtree is one contiguous run
// in display order. InsertPlace and PlaceOf name the instance a block must follow, with this
// sentinel for the list head, so that null can still mean no place. CheckInsertPlace must run
// before InsertPlace, because it turns root positions into the root node that InsertPlace
// dereferences. MoveBlock does the relinking, while UnlinkItems separates items from nodes at the
// end.
CQVSDrawElementInst* const kQvsTreeHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);

CQVSDrawElementInst* CQVSTreeItems::InstanceOf(QVTREENODE* node) const {
  CQVSTreeItemLink* item = LinkOf(node);
  return item != nullptr ? item->Instance() : nullptr;
}

// A subtree ends at its deepest last child, collapsed or not: for A with children B and C, and D
// under C, the result for A is D's instance.
CQVSDrawElementInst* CQVSTreeItems::LastInstanceOf(QVTREENODE* node) const {
  while (m_tree.IsLive(node) && node->lastChild != nullptr) node = node->lastChild;
  return InstanceOf(node);
}

bool CQVSTreeItems::CheckInsertPlace(QVTREENODE** parent, QVTREENODE* after) const {
  QVTREENODE* root = m_tree.GetRootNode();
  if (*parent == nullptr || *parent == QVTREE_ROOT) *parent = root;
  if (*parent != root && LinkOf(*parent) == nullptr) return false;
  const bool position = after == nullptr || after == QVTREE_FIRST || after == QVTREE_LAST;
  return position || (LinkOf(after) != nullptr && after->parent == *parent);
}

// Reads the tree before the new node is linked; otherwise lastChild could be that node itself.
// PlaceOf is the counterpart for a node already linked.
CQVSDrawElementInst* CQVSTreeItems::InsertPlace(QVTREENODE* parent, QVTREENODE* after,
                                                CQVSDrawElementInst* emptyRoot) const {
  QVTREENODE* root = m_tree.GetRootNode();
  if (after == QVTREE_FIRST) return parent == root ? kQvsTreeHead : InstanceOf(parent);
  QVTREENODE* prev = after == nullptr || after == QVTREE_LAST ? parent->lastChild : after;
  if (prev != nullptr) return LastInstanceOf(prev);
  return parent == root ? emptyRoot : InstanceOf(parent);
}

CQVSDrawElementInst* CQVSTreeItems::PlaceOf(QVTREENODE* node) const {
  if (node->prev != nullptr) return LastInstanceOf(node->prev);
  if (node->parent != m_tree.GetRootNode()) return InstanceOf(node->parent);
  return kQvsTreeHead;
}

CQVSDrawElementInst* CQVSTreeItems::MoveBlock(QVTREENODE* node, CQVSDrawElementInst* follow, CQVList2& list) {
  if (follow == nullptr) return nullptr;
  // The block: the node and its descendants in display order.
  std::vector<CQVSDrawElementInst*> block;
  // The whole block is collected and checked before any link changes, so a foreign or missing
  // instance leaves the list as it was.
  for (QVTREENODE* n = node; n != nullptr;) {
    CQVSDrawElementInst* instance = InstanceOf(n);
    if (instance == nullptr || instance->Node(QVS_LIST_CHILD).GetOwner() != &list) return nullptr;
    block.push_back(instance);
    if (n->firstChild != nullptr) {
      n = n->firstChild;
      continue;
    }
    while (n != node && n->next == nullptr) n = n->parent;
    n = n == node ? nullptr : n->next;
  }
  CQVListNode* at = follow == kQvsTreeHead ? nullptr : &follow->Node(QVS_LIST_CHILD);
  for (CQVSDrawElementInst* instance : block) {
    CQVListNode* link = &instance->Node(QVS_LIST_CHILD);
    if (link == at) return nullptr;
    list.Remove(link);
    if (at != nullptr)
      list.InsertAfter(link, at);
    else
      list.AddHead(link);
    // Chaining each instance behind the previous one keeps their order: moving B C after D turns A
    // B C D into A C D B, then A D B C.
    at = link;
  }
  return block.front();
}

void CQVSTreeItems::UnlinkItems() {
  QVTREENODE* root = m_tree.GetRootNode();
  for (QVTREENODE* node = root->firstChild; node != nullptr;) {
    // Items are detached while the nodes still exist, so none is left naming a node deleted below.
    if (CQVSTreeItemLink* item = LinkOf(node)) item->SetNode(nullptr);
    if (node->firstChild != nullptr) {
      node = node->firstChild;
      continue;
    }
    while (node != root && node->next == nullptr) node = node->parent;
    node = node == root ? nullptr : node->next;
  }
  ForgetOwnNode(root, true);
  m_tree.DeleteItem(QVTREE_ROOT);
  ClearNodes();
}
