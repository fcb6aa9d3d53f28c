// The undo records of an edit buffer, oldest first, in a ring over one array:
// at the limit every new record drops old ones, and the ring reuses their slots
// instead of allocating and freeing (typing adds a record per character).
#pragma once

#include <utility>
#include <vector>

#include "platform/win/geometry.h"
#include "platform/win/types.h"
#include "skin/edit/edit_undo_text.h"

struct CQVSEditUndoRecord {
  DWORD flags = 0;
  POINT start = {0, 0};
  POINT end = {0, 0};  // where the inserted text ends or the deleted range ended
  int action = 0;
  CQVSEditUndoText text;  // line breaks as CR LF
};

class CQVSEditUndoRing {
 public:
  int Size() const { return m_count; }
  bool Empty() const { return m_count == 0; }
  CQVSEditUndoRecord& operator[](int i) { return m_slots[Slot(i)]; }
  const CQVSEditUndoRecord& operator[](int i) const { return m_slots[Slot(i)]; }

  // A slot after the last record, its text empty; the caller sets the fields.
  CQVSEditUndoRecord& Append() {
    if (m_count == static_cast<int>(m_slots.size())) Grow();
    return m_slots[Slot(m_count++)];
  }
  void PopFront() {
    m_slots[Slot(0)].text.Clear();
    m_head = Slot(1);
    --m_count;
  }
  void PopBack() { m_slots[Slot(--m_count)].text.Clear(); }
  void Clear() {
    std::vector<CQVSEditUndoRecord>().swap(m_slots);
    m_head = m_count = 0;
    m_mask = 0;
  }

 private:
  // The slot count is a power of two; its mask is kept, as typing finds a
  // slot several times a character.
  size_t Slot(int i) const { return (static_cast<size_t>(m_head) + static_cast<size_t>(i)) & m_mask; }
  void Grow() {
    std::vector<CQVSEditUndoRecord> grown(m_slots.empty() ? 16 : m_slots.size() * 2);
    for (int i = 0; i < m_count; ++i) grown[static_cast<size_t>(i)] = std::move((*this)[i]);
    m_slots = std::move(grown);
    m_mask = m_slots.size() - 1;
    m_head = 0;
  }

  std::vector<CQVSEditUndoRecord> m_slots;
  size_t m_mask = 0;
  int m_head = 0;
  int m_count = 0;
};
