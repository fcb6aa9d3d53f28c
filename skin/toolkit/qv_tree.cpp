/*
 * Keeps an ordered tree in which siblings form a doubly linked list and a parent points to both
 * ends of it. The root is a real node at depth -1, so top-level items have depth 0 and are linked
 * like any others. Inserting, moving and deleting share Unlink and LinkBefore, which touch neither
 * childCount nor depth; their callers keep those right. The data pointers are stored but never
 * freed here, and nothing locks.
 */
#include "skin/toolkit/qv_tree.h"

#include <new>

CQVTree::CQVTree()
    : m_root(std::make_unique<QVTREENODE>(
          QVTREENODE{nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0, nullptr})) {}

CQVTree::~CQVTree() { DeleteChildren(m_root.get()); }

// Needs a node with a parent, so never the root. The node keeps its parent pointer and its own
// children.
void CQVTree::Unlink(QVTREENODE* node) {
  QVTREENODE* parent = node->parent;
  if (node->prev)
    node->prev->next = node->next;
  else
    parent->firstChild = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    parent->lastChild = node->prev;
  node->prev = node->next = nullptr;
}

// Links node under parent before next (null: as the last child).
void CQVTree::LinkBefore(QVTREENODE* parent, QVTREENODE* node, QVTREENODE* next) {
  // A non-null next must already be a child of parent, since its prev becomes the node's.
  node->parent = parent;
  node->next = next;
  node->prev = next ? next->prev : parent->lastChild;
  if (node->prev)
    node->prev->next = node;
  else
    parent->firstChild = node;
  if (next)
    next->prev = node;
  else
    parent->lastChild = node;
}

QVTREENODE* CQVTree::InsertItem(void* data, QVTREENODE* parent, QVTREENODE* after) {
  QVTREENODE* p = Resolve(parent);
  QVTREENODE* next;
  // The position codes are tested before after->parent is read, because they are not nodes. An
  // after from another parent is refused before anything is allocated.
  if (!after || after == QVTREE_LAST)
    next = nullptr;
  else if (after == QVTREE_FIRST)
    next = p->firstChild;
  else if (after == QVTREE_ROOT || after->parent != p)
    return nullptr;
  else
    next = after->next;
  // A node is the item handle the tree controls and their exports hand out:
  // freed by DeleteItem and DeleteChildren, never by its holders.
  auto* node =
      new (std::nothrow) QVTREENODE{nullptr, nullptr, nullptr, nullptr, nullptr, p->depth + 1, 0, data};
  if (!node) return nullptr;
  if (reinterpret_cast<uintptr_t>(node) == QV_POS_ROOT_VALUE) {
    // The root value is reserved: the block at that address stays allocated
    // (and unused) for good, so that no node can ever be there.
    node = new (std::nothrow) QVTREENODE(*node);
    if (!node) return nullptr;
  }
  LinkBefore(p, node, next);
  ++p->childCount;
  return node;
}

// Frees the whole subtree below node, deepest first, but leaves node's own child pointers and
// count stale. A caller that keeps node must reset them, as DeleteItem does for the root.
void CQVTree::DeleteChildren(QVTREENODE* node) {
  QVTREENODE* child = node->firstChild;
  while (child) {
    // Read before the child is freed.
    QVTREENODE* next = child->next;
    DeleteChildren(child);
    delete child;  // an item handle (see InsertItem)
    child = next;
  }
}

void CQVTree::DeleteItem(QVTREENODE* node) {
  if (!node) return;
  // The root itself is never freed, only emptied, so the tree stays usable.
  if (node == QVTREE_ROOT || node == m_root.get()) {
    DeleteChildren(m_root.get());
    m_root->firstChild = m_root->lastChild = nullptr;
    m_root->childCount = 0;
    return;
  }
  DeleteChildren(node);
  QVTREENODE* parent = node->parent;
  Unlink(node);
  --parent->childCount;
  delete node;  // an item handle (see InsertItem)
}

QVTREENODE* CQVTree::GetNext(QVTREENODE* node) const {
  if (node == QVTREE_ROOT) return m_root->firstChild;
  return node ? node->next : nullptr;
}

// A top-level item answers null here, while GetParentNode answers the root node for it.
QVTREENODE* CQVTree::GetParent(QVTREENODE* node) const {
  if (!node || node == QVTREE_ROOT || node == m_root.get() || node->parent == m_root.get()) return nullptr;
  return node->parent;
}

QVTREENODE* CQVTree::GetParentNode(QVTREENODE* node) const {
  if (!node || node == QVTREE_ROOT || node == m_root.get()) return nullptr;
  return node->parent;
}

// Follows last children down to a leaf; null when the node has no children.
QVTREENODE* CQVTree::GetLastDescendant(QVTREENODE* node) const {
  QVTREENODE* n = Resolve(node)->lastChild;
  while (n && n->lastChild) n = n->lastChild;
  return n;
}

QVTREENODE* CQVTree::GetChildAt(QVTREENODE* parent, int index) const {
  QVTREENODE* p = Resolve(parent);
  if (index < 0 || index >= p->childCount) return nullptr;
  QVTREENODE* n;
  // Walks from the nearer end: with 10 children, index 3 takes three steps from the first and
  // index 7 two steps back from the last.
  if (index < p->childCount / 2) {
    n = p->firstChild;
    for (int i = 0; n && i < index; ++i) n = n->next;
  } else {
    n = p->lastChild;
    for (int i = p->childCount - 1; n && i > index; --i) n = n->prev;
  }
  return n;
}

// Code 0 ignores node, and code 4 with a null node gives the first top-level item.
QVTREENODE* CQVTree::GetRelative(QVTREENODE* node, int code) const {
  switch (code) {
    case 0: return m_root->firstChild;
    case 1:
      if (node == QVTREE_ROOT) return m_root->firstChild;
      return node ? node->next : nullptr;
    case 2:
      if (node == QVTREE_ROOT) return m_root->lastChild;
      return node ? node->prev : nullptr;
    case 3: return GetParent(node);
    case 4: return Resolve(node)->firstChild;
    default: return nullptr;
  }
}

// Reorders among siblings only, so depth and childCount stay valid. Returns 0 when nothing was
// moved.
int CQVTree::MoveItemBefore(QVTREENODE* node, QVTREENODE* pos) {
  if (pos == node || pos == QVTREE_ROOT) return 0;
  if (!pos && !node->next) return 0;
  const bool code = !pos || pos == QVTREE_LAST || pos == QVTREE_FIRST;
  if (!code && (pos->parent != node->parent || node->next == pos)) return 0;
  QVTREENODE* parent = node->parent;
  Unlink(node);
  // Runs after Unlink, so parent->firstChild can no longer be the node itself.
  LinkBefore(parent, node, pos == QVTREE_FIRST ? parent->firstChild : code ? nullptr : pos);
  return 1;
}

int CQVTree::MoveItemAfter(QVTREENODE* node, QVTREENODE* pos) {
  if (pos == node || pos == QVTREE_ROOT) return 0;
  if (!pos && !node->prev) return 0;
  const bool code = !pos || pos == QVTREE_LAST || pos == QVTREE_FIRST;
  if (!code && (pos->parent != node->parent || node->prev == pos)) return 0;
  QVTREENODE* parent = node->parent;
  Unlink(node);
  LinkBefore(parent, node, pos == QVTREE_FIRST ? parent->firstChild : code ? nullptr : pos->next);
  return 1;
}

// Compares by position with parents before their children: -1 when a comes first or both are the
// same node, else 1.
int CQVTree::CompareNodeOrder(QVTREENODE* a, QVTREENODE* b) const {
  a = Resolve(a);
  b = Resolve(b);
  if (a == b) return -1;
  // Bring both to one depth; an ancestor comes before its descendants.
  QVTREENODE* x = a;
  QVTREENODE* y = b;
  while (x->depth > y->depth) x = x->parent;
  while (y->depth > x->depth) y = y->parent;
  // Equal after levelling means one node is an ancestor of the other, and the shallower comes
  // first.
  if (x == y) return a->depth < b->depth ? -1 : 1;
  // Both are at one depth, so climbing in step ends at two siblings, at the latest just below the
  // root.
  while (x->parent != y->parent) {
    x = x->parent;
    y = y->parent;
  }
  // Siblings carry no index, so order is found by looking for y after x.
  for (QVTREENODE* n = x->next; n; n = n->next) {
    if (n == y) return -1;
  }
  return 1;
}
