/*
 * Does the ring's less frequent work: dropping single records at either end, enlarging the array
 * and spreading typed runs over slots. Growing and spreading both move the slots in order to the
 * start of a new array, so a reference to a record taken earlier no longer holds.
 */
#include "skin/edit/edit_undo_ring.h"

void CQVSEditUndoRing::PopFrontRecord() {
  CQVSEditUndoRecord& front = Front();
  if (front.count == 1) {
    PopFront(1);
    return;
  }
  // The run's second record becomes its first.
  front.text.EraseFirst();
  // The end stays, as the run's last character has not moved: "abc" from x 5 to 8 becomes "bc"
  // from 6 to 8.
  --front.count;
  ++front.start.x;
  --m_records;
}

void CQVSEditUndoRing::PopBack() {
  m_slots[Slot(m_count - 1)].text.Clear();
  --m_count;
  --m_records;
}

void CQVSEditUndoRing::Grow() {
  std::vector<CQVSEditUndoRecord> grown(m_slots.empty() ? 16 : m_slots.size() * 2);
  for (int i = 0; i < m_count; ++i) grown[static_cast<size_t>(i)] = std::move(m_slots[Slot(i)]);
  m_slots = std::move(grown);
  m_mask = m_slots.size() - 1;
  m_head = 0;
}

void CQVSEditUndoRing::ExpandRuns() {
  // Doubling from 16 keeps the size a power of two, which m_mask relies on: 40 records get 64
  // slots.
  size_t size = 16;
  while (size < static_cast<size_t>(m_records)) size *= 2;
  std::vector<CQVSEditUndoRecord> spread(size);
  size_t out = 0;
  for (int i = 0; i < m_count; ++i) {
    CQVSEditUndoRecord& record = m_slots[Slot(i)];
    if (record.count == 1) {
      spread[out++] = std::move(record);
      continue;
    }
    for (int k = 0; k < record.count; ++k) {
      CQVSEditUndoRecord& one = spread[out++];
      one.flags = k == 0 ? record.flags : record.flags & ~QVS_EDIT_UR_GROUP_START;
      one.start = {record.start.x + k, record.start.y};
      one.end = {record.start.x + k + 1, record.start.y};
      one.action = record.action;
      one.text.AssignChar(record.text.Get()[k]);
    }
  }
  m_slots = std::move(spread);
  m_mask = m_slots.size() - 1;
  m_head = 0;
  m_count = m_records;
}
