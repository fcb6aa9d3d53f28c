// The tree window's moving and sorting: a node moves among its siblings and
// its subtree's instances move with it as one block, so the item container
// stays in display order.
#include <vector>

#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

bool CQVSTreeCtrl::MoveInstances(QVTREENODE* node, CQVSDrawElementInst* follow) {
  auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(m_pContainer);
  if (container == nullptr) return false;
  CQVSDrawElementInst* first = MoveBlock(node, follow, container->Children().List(QVS_LIST_CHILD));
  if (first == nullptr) return false;
  container->Children().List(QVS_LIST_LAYOUT).RemoveAll();
  container->RequestRealize(first, TRUE);
  return true;
}

int CQVSTreeCtrl::MoveItem(QVTREENODE* node, QVTREENODE* sibling, bool before) {
  if (ItemOf(node) == nullptr) return 0;
  const bool position = sibling == nullptr || sibling == QVTREE_FIRST || sibling == QVTREE_LAST;
  if (!position && (ItemOf(sibling) == nullptr || sibling->parent != node->parent)) return 0;
  if (!(before ? m_tree.MoveItemBefore(node, sibling) : m_tree.MoveItemAfter(node, sibling))) return 0;
  MoveInstances(node, PlaceOf(node));
  RequestTreeRelayout(node, QVS_TRL_INSERT);
  return 1;
}

int CQVSTreeCtrl::MoveBeforeItem(QVTREENODE* node, QVTREENODE* sibling) { return MoveItem(node, sibling, true); }

int CQVSTreeCtrl::MoveAfterItem(QVTREENODE* node, QVTREENODE* sibling) { return MoveItem(node, sibling, false); }

LRESULT CQVSTreeCtrl::Compare(QVTREENODE* a, QVTREENODE* b) {
  return Notify(QVS_TVN_COMPARE, 0, a, b, nullptr);
}

void CQVSTreeCtrl::SortChild(QVTREENODE* node) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::SortChild", __LINE__, L"IN\n");
  QVTREENODE* parent = node == nullptr || node == QVTREE_ROOT ? m_tree.GetRootNode() : node;
  bool moved = false;
  if (parent == m_tree.GetRootNode() || ItemOf(parent) != nullptr) {
    // Bubble passes from the last child toward the front of the unsorted
    // range; the front advances by one after each pass.
    QVTREENODE* sorted = nullptr;  // the last node of the sorted front, null before the first pass
    bool stop = false;
    while (!stop) {
      QVTREENODE* front = sorted != nullptr ? sorted->next : parent->firstChild;
      if (front == nullptr || front == parent->lastChild) break;
      QVTREENODE* cur = parent->lastChild;
      while (cur->prev != sorted) {
        QVTREENODE* prev = cur->prev;
        const LRESULT answer = Compare(prev, cur);
        // A host that deleted either node while comparing ends the sort.
        if (ItemOf(prev) == nullptr || ItemOf(cur) == nullptr) {
          stop = true;
          break;
        }
        if (answer < 1) {
          cur = prev;
          continue;
        }
        if (!m_tree.MoveItemBefore(cur, prev)) {
          stop = true;
          break;
        }
        moved = true;
        if (!MoveInstances(cur, PlaceOf(cur))) {
          CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::SortChild", __LINE__,
                         L"move before item failed:cur=%p,prev=%p\n", static_cast<void*>(cur),
                         static_cast<void*>(prev));
        }
      }
      if (stop) break;
      sorted = sorted != nullptr ? sorted->next : parent->firstChild;
    }
  }
  if (moved && GetScrollMode() == 2)
    RequestTreeRelayout(parent == m_tree.GetRootNode() ? nullptr : parent, QVS_TRL_EXPAND);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::SortChild", __LINE__, L"OUT\n");
}

void CQVSTreeCtrl::SortItem(QVTREENODE* node) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::SortItem", __LINE__, L"IN\n");
  bool moved = false;
  auto move = [&](QVTREENODE* other, bool before) {
    const int done = before ? m_tree.MoveItemBefore(node, other) : m_tree.MoveItemAfter(node, other);
    if (!done) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSTreeCtrl::SortItem", __LINE__,
                     L"move item %s before %s failed\n", ItemOf(node)->GetId(), ItemOf(other)->GetId());
      return false;
    }
    MoveInstances(node, PlaceOf(node));
    moved = true;
    return true;
  };
  if (ItemOf(node) != nullptr) {
    // Toward the front while the previous sibling sorts after the item...
    while (node->prev != nullptr) {
      QVTREENODE* prev = node->prev;
      const LRESULT answer = Compare(prev, node);
      if (ItemOf(node) == nullptr || ItemOf(prev) == nullptr || answer < 1 || !move(prev, true)) break;
    }
    // ...else toward the end while it sorts after the next one.
    const bool movedToFront = moved;
    while (!movedToFront && ItemOf(node) != nullptr && node->next != nullptr) {
      QVTREENODE* next = node->next;
      const LRESULT answer = Compare(node, next);
      if (ItemOf(node) == nullptr || ItemOf(next) == nullptr || answer <= 0 || !move(next, false)) break;
    }
  }
  if (moved && GetScrollMode() == 2) RequestTreeRelayout(node, QVS_TRL_INSERT);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::SortItem", __LINE__, L"OUT\n");
}
