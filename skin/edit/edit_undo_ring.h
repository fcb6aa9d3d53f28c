// The undo records of an edit buffer, oldest first, in a ring over one array:
// at the limit every new record drops old ones, and the ring reuses their slots
// instead of allocating and freeing.
//
// Characters typed one after another into one group share a slot (a typed
// run): the slot stands for one record per character, so counts and positions
// are in records as if every character had a slot of its own. Undo and redo
// spread the runs out first (Expand); typing only adds to the last one.
#pragma once

#include <utility>
#include <vector>

#include "platform/win/geometry.h"
#include "platform/win/types.h"
#include "skin/edit/edit_undo_text.h"

// Undo record flags.
constexpr DWORD QVS_EDIT_UR_INSERT = 0x0001;       // else a deletion
constexpr DWORD QVS_EDIT_UR_GROUP_START = 0x0100;  // first record of its group
constexpr DWORD QVS_EDIT_UR_TYPED = 0x0200;        // one typed character, or a typed run

struct CQVSEditUndoRecord {
  DWORD flags = 0;
  // Records the slot stands for: above 1 only for a typed run, whose record k
  // inserted text[k] at (start.x + k, start.y); only its first may start a group.
  int count = 1;
  POINT start = {0, 0};
  POINT end = {0, 0};  // where the inserted text ends or the deleted range ended
  int action = 0;
  CQVSEditUndoText text;  // line breaks as CR LF
};

class CQVSEditUndoRing {
 public:
  // In records.
  int Size() const { return m_records; }
  bool Empty() const { return m_count == 0; }
  int Slots() const { return m_count; }
  // Record i; only while no slot holds a run (after Expand).
  CQVSEditUndoRecord& operator[](int i) { return m_slots[Slot(i)]; }
  const CQVSEditUndoRecord& operator[](int i) const { return m_slots[Slot(i)]; }
  CQVSEditUndoRecord& Front() { return m_slots[Slot(0)]; }
  const CQVSEditUndoRecord& Back() const { return m_slots[Slot(m_count - 1)]; }
  // The last record's text: a run's last character.
  const wchar_t* BackText() const {
    const CQVSEditUndoRecord& back = Back();
    return back.text.Get() + (back.count - 1);
  }

  // Whether Append needs no allocation.
  bool HasRoom() const { return static_cast<size_t>(m_count) < m_slots.size(); }
  // A slot after the last record, its text empty; the caller sets the fields.
  // Slots outside the records never hold an owned text.
  CQVSEditUndoRecord& Append() {
    if (!HasRoom()) Grow();
    ++m_records;
    CQVSEditUndoRecord& record = m_slots[Slot(m_count++)];
    record.count = 1;
    return record;
  }
  // Adds a record of `typed`, inserted at `at` with `action` and not starting
  // a group, to the last slot when that is a typed run it goes on; false
  // when it does not.
  bool Extend(POINT at, int action, wchar_t typed) {
    if (m_count == 0) return false;
    CQVSEditUndoRecord& back = m_slots[Slot(m_count - 1)];
    if (!(back.flags & QVS_EDIT_UR_TYPED) || back.end.x != at.x || back.end.y != at.y ||
        back.action != action || back.count >= CQVSEditUndoText::kInline)
      return false;
    back.text.AppendChar(typed);
    ++back.count;
    ++back.end.x;
    ++m_records;
    return true;
  }

  // The number of slots from the first up to the next one (after it) whose
  // flags have `mark`, or to the end.
  int LeadingRun(DWORD mark) const {
    size_t slot = static_cast<size_t>(m_head);
    for (int n = 1; n < m_count; ++n) {
      slot = (slot + 1) & m_mask;
      if (m_slots[slot].flags & mark) return n;
    }
    return m_count;
  }
  // Drops the `slots` oldest slots; the number of records they held.
  int PopFront(int slots) {
    int records = 0;
    size_t slot = static_cast<size_t>(m_head);
    for (int i = 0; i < slots; ++i, slot = (slot + 1) & m_mask) {
      CQVSEditUndoRecord& record = m_slots[slot];
      records += record.count;
      if (!record.text.IsInline()) record.text.Clear();
    }
    m_head = static_cast<int>(slot);
    m_count -= slots;
    m_records -= records;
    return records;
  }
  // Drops the oldest record: a run's first character, or its slot.
  void PopFrontRecord();
  // Drops the newest record; only while no slot holds a run.
  void PopBack();
  // Gives every record of a run a slot of its own.
  void Expand() {
    if (m_records != m_count) ExpandRuns();
  }
  void Clear() {
    std::vector<CQVSEditUndoRecord>().swap(m_slots);
    m_head = m_count = m_records = 0;
    m_mask = 0;
  }

 private:
  // The slot count is a power of two; its mask is kept, as typing finds a
  // slot several times a character.
  size_t Slot(int i) const { return (static_cast<size_t>(m_head) + static_cast<size_t>(i)) & m_mask; }
  // Moves the slots to an array twice the size.
  void Grow();
  void ExpandRuns();

  std::vector<CQVSEditUndoRecord> m_slots;
  size_t m_mask = 0;
  int m_head = 0;
  int m_count = 0;    // slots in use
  int m_records = 0;  // records they stand for
};
