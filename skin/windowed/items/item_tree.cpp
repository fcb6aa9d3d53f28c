// The item tree of a control window and its live nodes.
#include "skin/windowed/items/item_tree.h"

// The handle table outlives the tree; slots left in it would stay taken and still name nodes that
// are gone.
CQVSItemTree::~CQVSItemTree() { ForgetAll(); }

// The pointer is only compared and looked up, never dereferenced, so a stale address can be tested
// here.
bool CQVSItemTree::IsPlace(const QVTREENODE* node) const {
  return node == nullptr || node == QVTREE_ROOT || node == QVTREE_FIRST || node == QVTREE_LAST ||
         node == GetRootNode() || IsLive(node);
}

QVTREENODE* CQVSItemTree::InsertItem(void* data, QVTREENODE* parent, QVTREENODE* after) {
  if (!IsPlace(parent) || !IsPlace(after)) return nullptr;
  QVTREENODE* node = CQVTree::InsertItem(data, parent, after);
  if (node == nullptr) return nullptr;
  const UINT handle = QvsItemHandleAdd(this, node, m_nKind);
  if (handle == 0) {
    // The base version is called because this class's DeleteItem ignores a node that is not yet in
    // m_live.
    CQVTree::DeleteItem(node);
    return nullptr;
  }
  m_live.emplace(node, handle);
  return node;
}

void CQVSItemTree::ForgetSubtree(const QVTREENODE* node) {
  for (const QVTREENODE* child = node->firstChild; child != nullptr; child = child->next) {
    ForgetSubtree(child);
    Forget(child);
  }
}

void CQVSItemTree::Forget(const QVTREENODE* node) {
  auto it = m_live.find(node);
  if (it == m_live.end()) return;
  QvsItemHandleRemove(it->second);
  m_live.erase(it);
}

void CQVSItemTree::ForgetAll() {
  for (const auto& [node, handle] : m_live) QvsItemHandleRemove(handle);
  m_live.clear();
}

HTREEITEM CQVSItemTree::HandleOf(const QVTREENODE* node) const {
  if (node == nullptr) return nullptr;
  if (node == GetRootNode()) return reinterpret_cast<HTREEITEM>(QVTREE_ROOT);
  if (node == QVTREE_ROOT || node == QVTREE_FIRST || node == QVTREE_LAST)
    return reinterpret_cast<HTREEITEM>(const_cast<QVTREENODE*>(node));
  auto it = m_live.find(node);
  return it == m_live.end() ? nullptr : reinterpret_cast<HTREEITEM>(static_cast<uintptr_t>(it->second));
}

QVTREENODE* CQVSItemTree::NodeOf(HTREEITEM handle) const {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  if (value == 0) return nullptr;
  if (value == QV_POS_ROOT_VALUE || value == QV_POS_FIRST_VALUE || value == QV_POS_LAST_VALUE)
    return QvPosCode<QVTREENODE>(value);
  // The cast below would drop the upper bits: 0x100040001 would become 0x40001, a possible handle
  // (slot 1, kind 1), and could find a node.
  if (value > 0xFFFFFFFFu) return nullptr;
  return QvsItemHandleFind(static_cast<UINT>(value), this, m_nKind);
}

void CQVSItemTree::DeleteItem(QVTREENODE* node) {
  if (node == nullptr) return;
  if (node == QVTREE_ROOT || node == GetRootNode()) {
    ForgetAll();
    CQVTree::DeleteItem(node);
    return;
  }
  if (!IsLive(node)) return;
  // The handles go first, while the links ForgetSubtree walks still exist; that call covers
  // descendants only, so the node itself needs Forget.
  ForgetSubtree(node);
  Forget(node);
  CQVTree::DeleteItem(node);
}

QVTREENODE* CQVSItemTree::NextShown(QVTREENODE* node, ExpandedFn expanded) const {
  if (node->firstChild != nullptr && expanded(node)) return node->firstChild;
  // Climbs until a level has a next sibling. With A holding A1 and A2, then B: from A2 it climbs
  // to A and gives B; from B it reaches the root and gives null.
  for (QVTREENODE* n = node; n != nullptr && n != GetRootNode(); n = n->parent)
    if (n->next != nullptr) return n->next;
  return nullptr;
}

QVTREENODE* CQVSItemTree::PrevShown(QVTREENODE* node, ExpandedFn expanded) const {
  if (node->prev == nullptr) return node->parent != GetRootNode() ? node->parent : nullptr;
  // Goes down through last children while they are expanded: from B, an expanded A gives A2, a
  // collapsed A gives A itself.
  QVTREENODE* n = node->prev;
  while (n->lastChild != nullptr && expanded(n)) n = n->lastChild;
  return n;
}
