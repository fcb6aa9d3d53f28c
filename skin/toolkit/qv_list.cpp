/*
 * Implements two linked lists: CQVList holds plain pointers in nodes it allocates, while CQVList2
 * links items that carry their own links and are not owned by it. In CQVList2 single items go in
 * through LinkBefore and out through UnlinkRun, and a range moves by UnlinkRun followed by
 * LinkRunBefore. These steps keep head and tail right and raise m_nChanges; a range move leaves
 * m_nCount and the owners alone. A position may be the marker QVLIST_HEAD or QVLIST_TAIL, which is
 * compared and not followed as a node.
 */
#include "skin/toolkit/qv_list.h"

void CQVList::AddTailUnique(void* data) {
  for (QVLISTNODE* n = First(); n != End(); n = n->Next()) {
    if (n->data == data) return;
  }
  m_nodes.AddTail(std::make_unique<QVLISTNODE>(data));
}

bool CQVList::RemoveData(void* data) {
  for (QVLISTNODE* n = First(); n != End(); n = n->Next()) {
    if (n->data == data) {
      // Only the first match goes, and the loop ends here because n can no longer be followed.
      FreeNode(n);
      return true;
    }
  }
  return false;
}

// The pointer is read out before the node is deleted, and the data itself is left to the caller.
void* CQVList::FreeNode(QVLISTNODE* node) {
  // Every QVLISTNODE is linked in the node list of a CQVList.
  void* data = node->data;
  static_cast<Nodes*>(node->GetOwner())->Delete(node);
  return data;
}

void CQVListNode::Detach() {
  // Remove clears the owner, so a second call does nothing.
  if (m_pOwner) m_pOwner->Remove(this);
}

CQVList2::~CQVList2() { RemoveAll(); }

// A null next appends. The item must not be linked elsewhere, since its old links are simply
// overwritten. In an empty list both neighbours are null, so the item becomes head and tail.
void CQVList2::LinkBefore(CQVListNode* item, CQVListNode* next) {
  ++m_nChanges;
  item->m_pOwner = this;
  item->m_pNext = next;
  item->m_pPrev = next ? next->m_pPrev : m_pTail;
  if (item->m_pPrev)
    item->m_pPrev->m_pNext = item;
  else
    m_pHead = item;
  if (next)
    next->m_pPrev = item;
  else
    m_pTail = item;
  ++m_nCount;
}

void CQVList2::LinkAfter(CQVListNode* item, CQVListNode* prev) {
  LinkBefore(item, prev ? prev->m_pNext : m_pHead);
}

void CQVList2::AddHead(CQVListNode* item) { LinkBefore(item, m_pHead); }
void CQVList2::AddTail(CQVListNode* item) { LinkBefore(item, nullptr); }

// A null position means the head here but the tail in InsertAfter.
void CQVList2::InsertBefore(CQVListNode* item, CQVListNode* pos) {
  if (!pos || pos == QVLIST_HEAD || pos == m_pHead)
    AddHead(item);
  else if (pos == QVLIST_TAIL)
    AddTail(item);
  else
    LinkBefore(item, pos);
}

void CQVList2::InsertAfter(CQVListNode* item, CQVListNode* pos) {
  if (pos == QVLIST_HEAD)
    AddHead(item);
  else if (!pos || pos == QVLIST_TAIL || pos == m_pTail)
    AddTail(item);
  else
    LinkAfter(item, pos);
}

// The item must belong to this list; it is unlinked, not deleted.
CQVListNode* CQVList2::Remove(CQVListNode* item) {
  UnlinkRun(item, item);
  item->m_pOwner = nullptr;
  --m_nCount;
  return item;
}

void CQVList2::RemoveAll() {
  ++m_nChanges;
  CQVListNode* node = m_pHead;
  while (node) {
    CQVListNode* next = node->m_pNext;
    node->m_pPrev = node->m_pNext = nullptr;
    node->m_pOwner = nullptr;
    node = next;
  }
  m_pHead = m_pTail = nullptr;
  m_nCount = 0;
}

// Positive steps go forward and negative ones back; the result is null once the walk passes an
// end.
CQVListNode* CQVList2::GetNodeAt(CQVListNode* item, int steps) {
  for (; item && steps > 0; --steps) item = item->m_pNext;
  for (; item && steps < 0; ++steps) item = item->m_pPrev;
  return item;
}

int CQVList2::MoveBefore(CQVListNode* item, CQVListNode* pos) {
  // The item is already in place in these cases. They must return before Remove, since linking an
  // item before itself would make it its own neighbour.
  if (pos == item || (pos == QVLIST_HEAD && item == m_pHead) || (pos == QVLIST_TAIL && item == m_pTail) ||
      item->m_pNext == pos) {
    return 1;
  }
  Remove(item);
  InsertBefore(item, pos);
  return 1;
}

int CQVList2::MoveAfter(CQVListNode* item, CQVListNode* pos) {
  if (pos == item || (pos == QVLIST_HEAD && item == m_pHead) || (pos == QVLIST_TAIL && item == m_pTail) ||
      item->m_pPrev == pos) {
    return 1;
  }
  Remove(item);
  InsertAfter(item, pos);
  return 1;
}

// Taking B to C out of A B C D leaves A D, with B and C still joined to each other. Count and
// owners stay, so the caller either links the run back in or, like Remove, corrects them.
void CQVList2::UnlinkRun(CQVListNode* first, CQVListNode* last) {
  ++m_nChanges;
  CQVListNode* before = first->m_pPrev;
  CQVListNode* after = last->m_pNext;
  if (before)
    before->m_pNext = after;
  else
    m_pHead = after;
  if (after)
    after->m_pPrev = before;
  else
    m_pTail = before;
  first->m_pPrev = nullptr;
  last->m_pNext = nullptr;
}

// next must lie outside the run, or the run would be linked to itself.
void CQVList2::LinkRunBefore(CQVListNode* first, CQVListNode* last, CQVListNode* next) {
  ++m_nChanges;
  CQVListNode* before = next ? next->m_pPrev : m_pTail;
  first->m_pPrev = before;
  last->m_pNext = next;
  if (before)
    before->m_pNext = first;
  else
    m_pHead = first;
  if (next)
    next->m_pPrev = last;
  else
    m_pTail = last;
}

void CQVList2::LinkRunAfter(CQVListNode* first, CQVListNode* last, CQVListNode* prev) {
  LinkRunBefore(first, last, prev ? prev->m_pNext : m_pHead);
}

namespace {

bool InRun(CQVListNode* first, CQVListNode* last, CQVListNode* pos) {
  for (CQVListNode* n = first; n; n = n->GetNext()) {
    if (n == pos) return true;
    if (n == last) break;
  }
  return false;
}

}  // namespace

int CQVList2::MoveRangeBefore(CQVListNode* first, CQVListNode* last, CQVListNode* pos) {
  if (!pos || pos == QVLIST_HEAD) {
    if (first == m_pHead) return 1;
    UnlinkRun(first, last);
    LinkRunBefore(first, last, m_pHead);
  } else if (pos == QVLIST_TAIL) {
    if (last == m_pTail) return 1;
    UnlinkRun(first, last);
    LinkRunBefore(first, last, nullptr);
  } else {
    // A position inside the run names no new place, so nothing moves. Otherwise, moving C to D of
    // A B C D before B gives A C D B.
    if (InRun(first, last, pos) || last->m_pNext == pos) return 1;
    UnlinkRun(first, last);
    LinkRunBefore(first, last, pos);
  }
  return 1;
}

int CQVList2::MoveRangeAfter(CQVListNode* first, CQVListNode* last, CQVListNode* pos) {
  if (pos == QVLIST_HEAD) {
    if (first == m_pHead) return 1;
    UnlinkRun(first, last);
    LinkRunBefore(first, last, m_pHead);
  } else if (!pos || pos == QVLIST_TAIL) {
    if (last == m_pTail) return 1;
    UnlinkRun(first, last);
    LinkRunBefore(first, last, nullptr);
  } else {
    if (InRun(first, last, pos) || first->m_pPrev == pos) return 1;
    UnlinkRun(first, last);
    LinkRunAfter(first, last, pos);
  }
  return 1;
}

// Walks back from a and returns 1 when it meets b, otherwise -1, which is also the result when a
// and b are the same node. The time grows with a's distance from the head.
int CQVList2::CompareOrder(CQVListNode* a, CQVListNode* b) {
  if (a == QVLIST_HEAD || b == QVLIST_TAIL) return -1;
  if (a == QVLIST_TAIL || b == QVLIST_HEAD) return 1;
  for (CQVListNode* n = a ? a->m_pPrev : nullptr; n; n = n->m_pPrev) {
    if (n == b) return 1;
  }
  return -1;
}
