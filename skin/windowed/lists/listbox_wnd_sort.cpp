// The list box's sorting: the host decides the order through
// QVS_LVN_COMPAREITEM (a positive answer puts the first item after the
// second); only positive answers move items, so equal items keep their order.
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"

LRESULT CQVSListBox::Compare(CQVSListItemLink* a, CQVSListItemLink* b) {
  return Notify(QVS_LVN_COMPAREITEM, 0, a, b, QVS_LVIF_ITEMID, nullptr);
}

void CQVSListBox::SortMoved() {
  if (GetScrollMode() == 2)
    RequestItemRelayout(nullptr, QVS_LRL_SORT);
  else
    QueueUpdate(nullptr, TRUE, TRUE);
}

void CQVSListBox::SortAll() {
  if (m_list.Count() < 2) return;
  // Bubble passes from the tail toward the front of the unsorted range;
  // the front moves on by one item after each pass.
  bool moved = false;
  CQVSListItemLink* boundary = m_list.Head();
  while (boundary != nullptr && boundary != m_list.Tail()) {
    CQVSListItemLink* cursor = m_list.Tail();
    CQVSListItemLink* front = nullptr;  // the item that reaches the boundary's place
    while (cursor != boundary) {
      CQVSListItemLink* prev = CQVSItemListCore::Prev(cursor);
      const LRESULT answer = Compare(prev, cursor);
      // A host that deleted either item while comparing ends the sort.
      if (m_list.ItemOf(prev) == nullptr || m_list.ItemOf(cursor) == nullptr) return;
      const bool atBoundary = prev == boundary;
      if (answer > 0) {
        m_list.Move(cursor, prev, true);
        PlaceInstance(cursor);
        moved = true;
        if (atBoundary) {
          front = cursor;
          break;
        }
      } else {
        if (atBoundary) {
          front = prev;
          break;
        }
        cursor = prev;
      }
    }
    if (front == nullptr) break;
    boundary = CQVSItemListCore::Next(front);
  }
  if (moved) SortMoved();
}

void CQVSListBox::SortItem(QVSLISTITEM handle) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return;
  CQVSListItemLink* target = nullptr;
  bool before = true;
  // Backwards past every previous item that sorts after it.
  for (CQVSListItemLink* prev = CQVSItemListCore::Prev(item); prev != nullptr; prev = CQVSItemListCore::Prev(prev)) {
    if (Compare(prev, item) <= 0) break;
    if (m_list.ItemOf(handle) == nullptr) return;
    target = prev;
  }
  if (target == nullptr) {
    // Otherwise forwards past every following item it sorts after.
    before = false;
    for (CQVSListItemLink* next = CQVSItemListCore::Next(item); next != nullptr;
         next = CQVSItemListCore::Next(next)) {
      if (Compare(item, next) <= 0) break;
      if (m_list.ItemOf(handle) == nullptr) return;
      target = next;
    }
  }
  if (target == nullptr || m_list.ItemOf(target) == nullptr || m_list.ItemOf(handle) == nullptr) return;
  m_list.Move(item, target, before);
  PlaceInstance(item);
  if (GetScrollMode() == 2)
    RequestItemRelayout(item, QVS_LRL_INSERT);
  else
    QueueUpdate(nullptr, TRUE, TRUE);
}
