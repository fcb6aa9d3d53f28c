// CQVSItemTree: the item tree of a control window (tool bar, tab, tree). Its
// nodes are the item handles hosts hold, so it also keeps the set of nodes
// that are still there: a handle is checked against that set before anything
// of it is read, and a deleted, foreign or made-up handle is refused instead
// of being dereferenced.
#pragma once

#include <cstddef>
#include <unordered_set>

#include "platform/win/types.h"
#include "skin/toolkit/qv_tree.h"

// The mask every item of a tool-bar or tree notification record carries.
constexpr UINT QVS_ITEMNM_MASK = 0x11C;

class CQVSItemTree : public CQVTree {
 public:
  // As the tree's own: parent and after must be live nodes or positions
  // (a stale one gives null); the new node is live.
  QVTREENODE* InsertItem(void* data, QVTREENODE* parent, QVTREENODE* after);
  // The node and its descendants stop being live, then leave the tree (the
  // root or QVTREE_ROOT: every node).
  void DeleteItem(QVTREENODE* node);
  // Whether the node is one of this tree's nodes that is still there (the
  // root node, null and the positions are not).
  bool IsLive(const QVTREENODE* node) const { return node != nullptr && m_live.count(node) != 0; }
  // A parent or place argument as the tree takes it: a position, null or a live node.
  bool IsPlace(const QVTREENODE* node) const;
  size_t GetLiveCount() const { return m_live.size(); }

  // The item a handle names: a live node whose item still links back to it
  // (Item::GetNode), else null.
  template <class Item>
  Item* LinkedItem(const QVTREENODE* node) const {
    if (!IsLive(node)) return nullptr;
    auto* item = static_cast<Item*>(node->data);
    return item != nullptr && item->GetNode() == node ? item : nullptr;
  }

  // Display order, where only the children of expanded nodes show: the node
  // after `node` (its first child when it is expanded, else the next sibling
  // of it or of its nearest ancestor that has one), and the node before it
  // (the previous sibling's last shown descendant, else the parent); null
  // past either end. `node` must be a node of this tree.
  using ExpandedFn = bool (*)(const QVTREENODE* node);
  QVTREENODE* NextShown(QVTREENODE* node, ExpandedFn expanded) const;
  QVTREENODE* PrevShown(QVTREENODE* node, ExpandedFn expanded) const;

 private:
  void ForgetSubtree(const QVTREENODE* node);

  std::unordered_set<const QVTREENODE*> m_live;
};
