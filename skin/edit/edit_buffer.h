// CQVSEditBuffer: the text of the engine's edit control as an array of lines,
// every change recorded as an undo record and records grouped into user
// operations, and the views that show the text told of each change.
//
// Positions are (character, line), both from 0; in a POINT x is the character
// and y the line. A buffer serves one or more views and, unless told
// otherwise, deletes itself when the last one leaves.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ui/controls/edit.h"
#include "platform/win/geometry.h"
#include "platform/win/types.h"
#include "skin/edit/edit_line.h"
#include "skin/edit/edit_undo_ring.h"
#include "skin/edit/edit_view.h"
#include "skin/toolkit/qv_string.h"

// Undo action codes, named by GetUndoActionName.
enum : int {
  QVS_EDIT_UNDO_UNKNOWN = 0,
  QVS_EDIT_UNDO_PASTE = 1,
  QVS_EDIT_UNDO_DELETE_SELECTIONS = 2,
  QVS_EDIT_UNDO_CUT = 3,
  QVS_EDIT_UNDO_TYPING = 4,
  QVS_EDIT_UNDO_BACKSPACE = 5,
  QVS_EDIT_UNDO_INDENT = 6,
  QVS_EDIT_UNDO_DRAGDROP = 7,
  QVS_EDIT_UNDO_REPLACE = 8,
  QVS_EDIT_UNDO_DELETE = 9,
  QVS_EDIT_UNDO_AUTOINDENT = 10,
};

class CQVSEditBuffer final {
 public:
  // Moves positions across an insertion from `start` to `end`.
  class CInsertContext final : public CUpdateContext {
   public:
    CInsertContext(POINT start, POINT end) : CUpdateContext(kInsert, start, end) {}
  };
  // Moves positions across the deletion of the range from `start` to `end`.
  class CDeleteContext final : public CUpdateContext {
   public:
    CDeleteContext(POINT start, POINT end) : CUpdateContext(kDelete, start, end) {}
  };

  static constexpr int kUndoLimit = 1024;

  CQVSEditBuffer() = default;
  // A buffer with auto-delete set is destroyed by RemoveView only.
  ~CQVSEditBuffer() { ReleaseAll(); }
  CQVSEditBuffer(const CQVSEditBuffer&) = delete;
  CQVSEditBuffer& operator=(const CQVSEditBuffer&) = delete;

  // Writes the name of action codes 0 to 10 into `name`; other codes leave it. 1.
  virtual int GetUndoActionName(int code, CQVString* name);
  // Stores the flag; clearing it makes the current undo position the saved one.
  virtual void SetModified(BOOL modified);

  // Lifetime and views.
  // One empty line, no history, unmodified; multi-line as the view's skin says. 1.
  BOOL InitEmpty(CQVSEditView* view);
  void AddView(CQVSEditView* view);
  // Deletes the buffer when the last view leaves and auto-delete is set; a view
  // leaving while it is told of a change does so when that call returns.
  void RemoveView(CQVSEditView* view);
  void ReleaseAll();

  // Flags.
  BOOL IsModified() const { return m_modified; }
  BOOL IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }
  BOOL IsMultiLine() const { return m_multiLine; }
  void SetAutoDelete(BOOL autoDelete) { m_autoDelete = autoDelete; }
  int GetTabSize() const { return m_tabSize; }
  // A new tab size forgets every measured width.
  void SetTabSize(int tabSize);

  // Reading.
  int GetLineCount() const { return static_cast<int>(m_lines.size()); }
  int GetLineLength(int line) const;
  // The line's characters (not zero-terminated), null for a line that does not exist.
  const wchar_t* GetLineChars(int line) const;
  // Every line's length plus a CR LF after each, the last included.
  int GetTextLength() const;
  // The range joined by CR LF; an end line below 0 is the last line, an end
  // character below 0 the end of the end line. An empty range leaves `text`.
  void GetText(int startLine, int startChar, int endLine, int endChar, CQVString* text) const;
  // Whole lines with CR LF between them, at most size - 1 characters and a zero;
  // the number of characters copied.
  int CopyTextToBuffer(int firstLine, int lastLine, wchar_t* dest, int size) const;
  BOOL IsEmpty() const;
  // The widest line in display columns, cached until the text changes.
  int GetMaxLineLength();
  // The display width of one line, measured once; 0 for a line that does not exist.
  int GetLineWidth(int line);
  // Display columns of chars[first, end) (end -1 or beyond: the rest), tabs
  // counted from `first`.
  static int CalcDisplayWidth(const wchar_t* chars, int length, int first, int end, int tabSize);
  // The character index of a line at a display column.
  int ColumnToCharIndex(int line, int column) const;

  // Changing; every one answers 0 and changes nothing when read-only or given a
  // position outside the text.
  BOOL InsertTextRaw(CQVSEditView* view, int line, int ch, const wchar_t* text, int* endLine, int* endChar,
                     BOOL notify);
  BOOL DeleteTextRaw(CQVSEditView* view, int startLine, int startChar, int endLine, int endChar, BOOL notify);
  // As the raw forms, and one undo record of the change.
  // Inline: a character typed at the end of a line (typing's usual case) is
  // inserted, told and recorded here, in the caller; every other case, and
  // whatever needs memory, takes a call.
  BOOL InsertText(CQVSEditView* view, int line, int ch, const wchar_t* text, int* endLine, int* endChar,
                  BOOL notify, int action) {
    if (text == nullptr || text[0] == L'\0' || text[1] != L'\0' || text[0] == L'\r' || text[0] == L'\n')
      return InsertAnyText(view, line, ch, text, endLine, endChar, notify, action);
    // Unsigned: a negative line is outside too.
    if (m_readOnly || static_cast<size_t>(line) >= m_lines.size() ||
        ch != m_lines[static_cast<size_t>(line)].length)
      return InsertTyped(view, line, ch, text[0], endLine, endChar, notify, action);
    CCallScope scope(this);
    PutTyped(view, line, ch, text[0], notify, action);
    if (endLine) *endLine = line;
    if (endChar) *endChar = ch + 1;
    return 1;
  }
  BOOL DeleteText(CQVSEditView* view, int startLine, int startChar, int endLine, int endChar, BOOL notify,
                  int action);

  // Undo history.
  // The next record starts a new group unless `merge` and something is done.
  // Both inline: typing opens and closes a group for every character.
  void BeginUndoGroup(BOOL merge) {
    m_groupOpen = 1;
    m_groupStartPending = merge && m_undoPos > 0 ? 0 : 1;
  }
  void FlushUndoGroup(CQVSEditView* view) {
    if (view && m_undoPos > 0) {
      m_groupStartPending = 1;
      if (view->ListensToGroupEnds()) ReportGroupEnd(view);
    }
    m_groupOpen = 0;
  }
  // One group back (forward); `pos` gets where the caret belongs. 0 when there
  // is nothing to undo (redo) or the buffer is read-only.
  BOOL Undo(POINT* pos);
  BOOL Redo(POINT* pos);
  BOOL CanUndo() const { return m_undoPos > 0; }
  BOOL CanRedo() const { return m_undoPos < m_undo.Size(); }
  int GetUndoPosition() const { return m_undoPos; }
  int GetUndoRecordCount() const { return m_undo.Size(); }
  int GetUndoLimit() const { return m_undoLimit; }

 private:
  bool IsPosition(int line, int ch) const {
    return line >= 0 && line < GetLineCount() && ch >= 0 && ch <= m_lines[static_cast<size_t>(line)].length;
  }
  // `length` -1 for a zero-terminated text; `givenLength` (may be null) gets
  // the text's length when the buffer now holds it as given (no break, or
  // every break a CR LF in a multi-line buffer), else -1.
  BOOL InsertChars(CQVSEditView* view, int line, int ch, const wchar_t* text, int length, POINT* end,
                   BOOL notify, int* givenLength);
  // Appends to a line, adding the appended width to a measured one.
  void AppendToLine(CQVSEditLine& line, const wchar_t* text, int count);
  // A typed character that is not a line break, at a position of the text:
  // the same change, views' calls and record as the general road.
  [[gnu::always_inline]] void PutTyped(CQVSEditView* view, int line, int ch, wchar_t typed, BOOL notify,
                                       int action) {
    CQVSEditLine& target = m_lines[static_cast<size_t>(line)];
    if (ch == target.length) {
      target.Reserve(ch + 1);
      target.chars[static_cast<size_t>(ch)] = typed;
      target.length = ch + 1;
      if (target.width >= 0) target.width = QvsEditAdvanceColumn(target.width, typed, m_tabSize);
    } else {
      target.Insert(ch, &typed, 1);
      WidenForInsert(target, ch, typed);
    }
    Widened(target);
    const POINT start = {ch, line}, end = {ch + 1, line};
    CInsertContext context(start, end);
    Changed(view, &context, QVS_EDIT_UPDATE_LINE, line, notify);
    RecordTyped(view, start, end, action, typed);
  }
  // After a line grew: it can only raise the widest width, when both are known.
  void Widened(const CQVSEditLine& line) {
    if (m_longestLine >= 0) m_longestLine = line.width >= 0 ? std::max(m_longestLine, line.width) : -1;
  }
  // The width of a line after `typed` went in at `ch`: one more character's
  // columns unless a tab is typed or follows (tab stops then move), when it
  // is measured again on demand.
  void WidenForInsert(CQVSEditLine& target, int ch, wchar_t typed);
  // InsertText's road for one typed character anywhere else than at a line's
  // end (or refused), in one call.
  BOOL InsertTyped(CQVSEditView* view, int line, int ch, wchar_t typed, int* endLine, int* endChar,
                   BOOL notify, int action);
  // InsertText's general road.
  BOOL InsertAnyText(CQVSEditView* view, int line, int ch, const wchar_t* text, int* endLine, int* endChar,
                     BOOL notify, int action);
  // Views may join or leave while they are told (a parent destroying or making
  // an edit control on EN_CHANGE): inside a call a leaving view's entry is only
  // emptied, and the buffer its last view left is deleted when the outermost
  // call returns. Every public call that tells views holds one of these first.
  class CCallScope {
   public:
    explicit CCallScope(CQVSEditBuffer* buffer) : m_buffer(buffer) { ++buffer->m_calls; }
    ~CCallScope() {
      if (--m_buffer->m_calls == 0 && m_buffer->m_viewLeft) m_buffer->SettleViews();
    }
    CCallScope(const CCallScope&) = delete;
    CCallScope& operator=(const CCallScope&) = delete;

   private:
    CQVSEditBuffer* m_buffer;
  };
  // Drops the emptied entries; deletes the buffer its last view left.
  void SettleViews();
  // Steps 5 to 7 of every change: the views and the modified flag (the widest
  // width is the change's to keep before, as views read it). Inline,
  // for the typing road: one view, the usual case, is told here; more take
  // the loops of TellViews.
  [[gnu::always_inline]] void Changed(CQVSEditView* view, CUpdateContext* context, DWORD code, int line,
                                      BOOL notify) {
    if (m_views.size() == 1) {
      // Read again after each call (see CCallScope).
      if (CQVSEditView* v = m_views[0]) v->UpdateView(view, context, code, line);
      if (CQVSEditView* v = notify ? m_views[0] : nullptr) v->SendCommandNotify(EN_CHANGE);
    } else {
      TellViews(view, context, code, line, notify);
    }
    if (!m_modified) SetModified(1);
  }
  void TellViews(CQVSEditView* view, CUpdateContext* context, DWORD code, int line, BOOL notify);

  void PushUndoRecord(CQVSEditView* view, DWORD flags, POINT start, POINT end, int action,
                      const wchar_t* text, int length);
  // PushUndoRecord for a typed character. Inline when a group is open and
  // nothing is left to redo (checked after the views were told: they may have
  // changed the history): a character that goes on from the last typed one
  // joins its run, another one takes a slot; else the call.
  [[gnu::always_inline]] void RecordTyped(CQVSEditView* view, POINT start, POINT end, int action,
                                          wchar_t typed) {
    if (!m_groupOpen || m_undoPos != m_undo.Size()) {
      PushUndoRecord(view, QVS_EDIT_UR_INSERT | QVS_EDIT_UR_TYPED, start, end, action, &typed, 1);
      return;
    }
    if (m_undo.Size() >= m_undoLimit && !m_undo.Empty()) DropOldestRecords();
    if (m_groupStartPending || !m_undo.Extend(start, action, typed)) {
      const bool first = m_groupStartPending || m_undo.Empty();
      m_groupStartPending = 0;
      CQVSEditUndoRecord& record = m_undo.Append();
      record.flags = QVS_EDIT_UR_INSERT | QVS_EDIT_UR_TYPED | (first ? QVS_EDIT_UR_GROUP_START : 0);
      record.start = start;
      record.end = end;
      record.action = action;
      record.text.AssignChar(typed);  // an appended slot holds no owned text
    }
    m_undoPos = m_undo.Size();
  }
  // Tells a listening view the last record's action and text.
  void ReportGroupEnd(CQVSEditView* view);
  void DiscardRedo();
  void DropOldestRecords();
  void RevertRecord(const CQVSEditUndoRecord& record, POINT* pos);
  void ApplyRecord(const CQVSEditUndoRecord& record, POINT* pos);
  void SettleModified();
  static void SetUndoRecordText(CQVSEditUndoRecord* record, const wchar_t* text, int length);

  BOOL m_autoDelete = 1;
  BOOL m_readOnly = 0;
  BOOL m_modified = 0;
  BOOL m_multiLine = 0;
  int m_tabSize = 4;
  int m_longestLine = -1;  // the widest line's width; -1 until measured
  int m_undoLimit = 0;
  std::vector<CQVSEditLine> m_lines;
  // Dropped from the front at the limit, cut from the back by a new change.
  CQVSEditUndoRing m_undo;
  int m_undoPos = 0;
  int m_savedPos = 0;  // -1: the saved text is no longer reachable
  BOOL m_groupOpen = 0;
  BOOL m_groupStartPending = 0;
  std::vector<CQVSEditView*> m_views;  // null: left during a call
  int m_calls = 0;                     // public calls under way
  bool m_viewLeft = false;             // an entry was emptied during a call
};
