// The edit text buffer's history: changes recorded as undo records, records
// grouped into user operations, and undo and redo a group at a time.
#include <string>

#include "skin/edit/edit_buffer.h"

void CQVSEditBuffer::SetUndoRecordText(CQVSEditUndoRecord* record, const wchar_t* text, int length) {
  record->text.Assign(text, length);
}

BOOL CQVSEditBuffer::InsertAnyText(CQVSEditView* view, int line, int ch, const wchar_t* text, int* endLine,
                                   int* endChar, BOOL notify, int action) {
  CCallScope scope(this);
  POINT end;
  int given = -1;
  if (!InsertChars(view, line, ch, text, -1, &end, notify, &given)) return 0;
  const POINT start = {ch, line};
  if (given >= 0) {
    // The buffer holds the text as given (no breaks, or every break a CR LF).
    PushUndoRecord(view, QVS_EDIT_UR_INSERT, start, end, action, text, given);
  } else {
    // The record keeps the text as the buffer holds it: breaks as CR LF, or none on one line.
    CQVString held;
    GetText(start.y, start.x, end.y, end.x, &held);
    PushUndoRecord(view, QVS_EDIT_UR_INSERT, start, end, action, held.GetString(), held.GetLength());
  }
  if (endLine) *endLine = end.y;
  if (endChar) *endChar = end.x;
  return 1;
}

BOOL CQVSEditBuffer::InsertTyped(CQVSEditView* view, int line, int ch, wchar_t typed, int* endLine,
                                 int* endChar, BOOL notify, int action) {
  // Unsigned: a negative line or character is outside too.
  if (m_readOnly || static_cast<size_t>(line) >= m_lines.size() ||
      static_cast<unsigned>(ch) > static_cast<unsigned>(m_lines[static_cast<size_t>(line)].length))
    return 0;
  CCallScope scope(this);
  PutTyped(view, line, ch, typed, notify, action);
  if (endLine) *endLine = line;
  if (endChar) *endChar = ch + 1;
  return 1;
}

BOOL CQVSEditBuffer::DeleteText(CQVSEditView* view, int startLine, int startChar, int endLine, int endChar,
                                BOOL notify, int action) {
  CCallScope scope(this);
  CQVString removed;
  GetText(startLine, startChar, endLine, endChar, &removed);
  if (!DeleteTextRaw(view, startLine, startChar, endLine, endChar, notify)) return 0;
  PushUndoRecord(view, 0, {startChar, startLine}, {endChar, endLine}, action, removed.GetString(),
                 removed.GetLength());
  return 1;
}

void CQVSEditBuffer::ReportGroupEnd(CQVSEditView* view) {
  CCallScope scope(this);
  if (m_undoPos == m_undo.Size()) {
    view->OnUndoGroupEnd(m_undo.Back().action, m_undo.BackText());
  } else {
    m_undo.Expand();
    const CQVSEditUndoRecord& last = m_undo[m_undoPos - 1];
    view->OnUndoGroupEnd(last.action, last.text.Get());
  }
}

void CQVSEditBuffer::DiscardRedo() {
  m_undo.Expand();
  while (m_undo.Size() > m_undoPos) m_undo.PopBack();
  // The saved text was one of the undone states: no change can lead back to it.
  if (m_savedPos > m_undoPos) m_savedPos = -1;
}

void CQVSEditBuffer::DropOldestRecords() {
  const int slots = m_undo.LeadingRun(QVS_EDIT_UR_GROUP_START);
  // The oldest group goes whole when it is closed: another group follows it, or
  // the coming record starts one. When the group being recorded is the only
  // one, only its oldest record goes, so the history never empties under it.
  int drop = 1;
  if (slots < m_undo.Slots() || m_groupStartPending) {
    drop = m_undo.PopFront(slots);
  } else {
    m_undo.PopFrontRecord();
  }
  if (!m_undo.Empty()) m_undo.Front().flags |= QVS_EDIT_UR_GROUP_START;
  m_undoPos -= drop;
  // Position 0 no longer stands for the text the saved position may have meant.
  m_savedPos = m_savedPos >= drop ? m_savedPos - drop : -1;
}

void CQVSEditBuffer::PushUndoRecord(CQVSEditView* view, DWORD flags, POINT start, POINT end, int action,
                                    const wchar_t* text, int length) {
  const bool single = !m_groupOpen;
  if (single) {
    m_groupOpen = 1;
    m_groupStartPending = 1;
  }
  if (m_undo.Size() > m_undoPos) DiscardRedo();  // typing has nothing to redo
  if (!m_undo.Empty() && m_undo.Size() >= m_undoLimit) DropOldestRecords();

  const bool first = m_groupStartPending || m_undo.Empty();
  m_groupStartPending = 0;
  CQVSEditUndoRecord& record = m_undo.Append();
  record.flags = flags | (first ? QVS_EDIT_UR_GROUP_START : 0);
  record.start = start;
  record.end = end;
  record.action = action;
  SetUndoRecordText(&record, text, length);
  m_undoPos = m_undo.Size();
  if (single) FlushUndoGroup(view);
}

// Both read the record before the change: a view told of it may change the
// text, and with it the history the record lives in.
void CQVSEditBuffer::RevertRecord(const CQVSEditUndoRecord& record, POINT* pos) {
  if (record.flags & QVS_EDIT_UR_INSERT) {
    if (pos) *pos = record.start;
    DeleteTextRaw(nullptr, record.start.y, record.start.x, record.end.y, record.end.x, 1);
  } else {
    if (pos) *pos = record.end;
    POINT end;
    InsertChars(nullptr, record.start.y, record.start.x, record.text.Get(), record.text.GetLength(), &end, 1,
                nullptr);
  }
}

void CQVSEditBuffer::ApplyRecord(const CQVSEditUndoRecord& record, POINT* pos) {
  if (record.flags & QVS_EDIT_UR_INSERT) {
    if (pos) *pos = record.end;
    POINT end;
    InsertChars(nullptr, record.start.y, record.start.x, record.text.Get(), record.text.GetLength(), &end, 1,
                nullptr);
  } else {
    if (pos) *pos = record.start;
    DeleteTextRaw(nullptr, record.start.y, record.start.x, record.end.y, record.end.x, 1);
  }
}

void CQVSEditBuffer::SettleModified() {
  if (m_modified && m_undoPos == m_savedPos) {
    SetModified(0);
  } else if (!m_modified && m_undoPos != m_savedPos) {
    SetModified(1);
  }
}

BOOL CQVSEditBuffer::Undo(POINT* pos) {
  CCallScope scope(this);
  if (m_readOnly || m_undoPos <= 0) return 0;
  while (m_undoPos > 0) {
    m_undo.Expand();  // a view may have typed meanwhile
    const int at = --m_undoPos;
    const int count = m_undo.Size();
    const bool groupStart = (m_undo[at].flags & QVS_EDIT_UR_GROUP_START) != 0;
    RevertRecord(m_undo[at], pos);
    // A view that changed the text meanwhile made a new history: the undo ends there.
    if (groupStart || m_undoPos != at || m_undo.Size() != count) break;
  }
  SettleModified();
  return 1;
}

BOOL CQVSEditBuffer::Redo(POINT* pos) {
  CCallScope scope(this);
  if (m_readOnly || m_undoPos >= m_undo.Size()) return 0;
  do {
    m_undo.Expand();  // a view may have typed meanwhile
    // Counted done before it is applied, as undo steps back before reverting:
    // the views told of the step see the history that matches the text, and a
    // change a view makes meanwhile keeps the record it follows.
    const int at = m_undoPos++;
    const int count = m_undo.Size();
    ApplyRecord(m_undo[at], pos);
    if (m_undoPos != at + 1 || m_undo.Size() != count) break;
  } while (m_undoPos < m_undo.Size() && !(m_undo[m_undoPos].flags & QVS_EDIT_UR_GROUP_START));
  SettleModified();
  return 1;
}
