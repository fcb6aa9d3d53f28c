// CQVSItemTree: the item tree of a control (tool bar, tab, tree, windowed or
// not). It keeps the nodes that are still there, each with its handle in the
// engine's item handle table: hosts and scripts hold handles, never nodes, and
// a handle is turned back into a node (NodeOf) before anything of it is read,
// so a deleted, foreign or made-up handle is refused instead of dereferenced.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "platform/ui/controls/tree_view.h"
#include "platform/win/types.h"
#include "skin/toolkit/qv_tree.h"
#include "skin/windowed/items/item_handles.h"

// The mask every item of a tool-bar or tree notification record carries.
constexpr UINT QVS_ITEMNM_MASK = 0x11C;

class CQVSItemTree : public CQVTree {
 public:
  // kind: QVS_ITEMKIND_TREE or QVS_ITEMKIND_TOOLBAR, carried in every handle.
  explicit CQVSItemTree(UINT kind) : m_nKind(kind) {}
  // The handles of the nodes still there are freed.
  ~CQVSItemTree() override;

  // As the tree's own: parent and after must be live nodes or positions
  // (a stale one gives null); the new node is live and has a handle (null
  // when the handle table is full).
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

  // The handle hosts see for a node: null for null; the root (the root node
  // or QVTREE_ROOT) and the positions are their own values; null for a node
  // that is not live.
  HTREEITEM HandleOf(const QVTREENODE* node) const;
  // The node a host's handle names: null for null; QVTREE_ROOT and the
  // positions for their values; a live node of this tree for its handle;
  // null for anything else.
  QVTREENODE* NodeOf(HTREEITEM handle) const;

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
  void Forget(const QVTREENODE* node);
  void ForgetAll();

  UINT m_nKind;
  std::unordered_map<const QVTREENODE*, UINT> m_live;  // node -> its handle
};
