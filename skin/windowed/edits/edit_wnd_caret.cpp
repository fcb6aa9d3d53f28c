// Moving the edit window's caret and keeping its selection; words.
#include <algorithm>

#include "skin/windowed/edits/edit_wnd.h"

// The line is clamped first because the limit for x is that line's length. In a text of 3 lines
// whose last has 5 characters, (9, 7) becomes (5, 2). The inner max keeps the upper bound from
// falling below 0 when the buffer reports no lines.
POINT CQVSEditCtrl::ClampToText(POINT position) {
  if (m_pBuffer == nullptr) return POINT{};
  const int lines = m_pBuffer->GetLineCount();
  position.y = std::clamp<LONG>(position.y, 0, std::max(0, lines - 1));
  position.x = std::clamp<LONG>(position.x, 0, m_pBuffer->GetLineLength(position.y));
  return position;
}

// Expects a position already inside the text. The result is a display column, which can differ
// from the character index where the line holds tabs.
int CQVSEditCtrl::CaretColumnAt(POINT position) {
  if (m_pBuffer == nullptr) return 0;
  // At a line's end (typing's case) the width the buffer keeps serves: no walk of the line a key.
  if (position.x == m_pBuffer->GetLineLength(position.y)) return m_pBuffer->GetLineWidth(position.y);
  return CQVSEditBuffer::CalcDisplayWidth(m_pBuffer->GetLineChars(position.y),
                                          m_pBuffer->GetLineLength(position.y), 0, position.x,
                                          m_pBuffer->GetTabSize());
}

POINT CQVSEditCtrl::EndOfText() {
  if (m_pBuffer == nullptr) return POINT{};
  const int last = std::max(0, m_pBuffer->GetLineCount() - 1);
  return POINT{m_pBuffer->GetLineLength(last), last};
}

POINT CQVSEditCtrl::StartOfNextLine(int line) {
  if (m_pBuffer == nullptr) return POINT{};
  if (line + 1 < m_pBuffer->GetLineCount()) return POINT{0, line + 1};
  return EndOfText();
}

// Leaves anchor and selection alone. It overwrites the remembered column, so vertical moves must
// not end through here.
void CQVSEditCtrl::PlaceCaret(POINT position) {
  m_ptCaret = ClampToText(position);
  m_nCaretColumn = CaretColumnAt(m_ptCaret);
  EnsureVisible(m_ptCaret);
  UpdateCaret();
}

// Clamped up front so that caret, anchor and both selection ends hold the same position;
// SetSelection stores what it is given without clamping.
void CQVSEditCtrl::CollapseTo(POINT position) {
  position = ClampToText(position);
  m_ptCaret = position;
  m_ptAnchor = position;
  SetSelection(position, position);
  PlaceCaret(position);
}

// The caller has already moved m_ptCaret. Without extend the anchor follows the caret, so the
// selection set from the two is empty; with it the anchor stays and the selection grows or
// shrinks.
void CQVSEditCtrl::FinishMove(BOOL extend, BOOL keepColumn) {
  if (keepColumn) {
    EnsureVisible(m_ptCaret);
    UpdateCaret();
  } else {
    PlaceCaret(m_ptCaret);
  }
  if (!extend) m_ptAnchor = m_ptCaret;
  SetSelection(m_ptAnchor, m_ptCaret);
}

void CQVSEditCtrl::MoveLeft(BOOL extend) {
  if (m_pBuffer == nullptr) return;
  if (!extend && HasSelection()) {
    m_ptCaret = m_ptDrawSelStart;
  } else if (m_ptCaret.x > 0) {
    --m_ptCaret.x;
  } else if (m_ptCaret.y > 0) {
    --m_ptCaret.y;
    m_ptCaret.x = m_pBuffer->GetLineLength(m_ptCaret.y);
  }
  FinishMove(extend, FALSE);
}

// The mirror of MoveLeft: a selection collapses to its end, a line's end leads to the start of the
// next line, and the end of the text holds the caret.
void CQVSEditCtrl::MoveRight(BOOL extend) {
  if (m_pBuffer == nullptr) return;
  if (!extend && HasSelection()) {
    m_ptCaret = m_ptDrawSelEnd;
  } else if (m_ptCaret.x < m_pBuffer->GetLineLength(m_ptCaret.y)) {
    ++m_ptCaret.x;
  } else if (m_ptCaret.y + 1 < GetLineCount()) {
    ++m_ptCaret.y;
    m_ptCaret.x = 0;
  }
  FinishMove(extend, FALSE);
}

// In lines of 12, 3 and 12 characters without tabs, going down from column 10 gives x 3, then x 10
// again.
void CQVSEditCtrl::MoveVertically(int step, BOOL extend) {
  if (m_pBuffer == nullptr) return;
  if (!extend && HasSelection()) {
    m_ptCaret = step < 0 ? m_ptDrawSelStart : m_ptDrawSelEnd;
    // The caret jumped to an edge of the selection, so the column remembered for its old place no
    // longer applies. The step is then taken from that edge.
    m_nCaretColumn = CaretColumnAt(m_ptCaret);
  }
  // ResetView leaves -1, meaning not yet measured.
  if (m_nCaretColumn < 0) m_nCaretColumn = CaretColumnAt(m_ptCaret);
  const int line = m_ptCaret.y + step;
  // On the first or last line the caret stays, but FinishMove still runs and drops the selection
  // when not extending.
  if (line >= 0 && line < GetLineCount()) {
    // The column stays what it was, so a short line passed on the way does not shorten it.
    m_ptCaret.y = line;
    m_ptCaret.x = std::min(m_pBuffer->ColumnToCharIndex(line, m_nCaretColumn), m_pBuffer->GetLineLength(line));
  }
  FinishMove(extend, TRUE);
}

void CQVSEditCtrl::MoveUp(BOOL extend) { MoveVertically(-1, extend); }

void CQVSEditCtrl::MoveDown(BOOL extend) { MoveVertically(1, extend); }

void CQVSEditCtrl::SelectAll() {
  if (m_pBuffer == nullptr) return;
  const POINT end = IsMultiLine() ? EndOfText() : POINT{m_pBuffer->GetLineLength(0), 0};
  PlaceCaret(end);
  SetSelection(POINT{}, end);
}

// Must run after either end changes, as HasSelection, GetSelection and the moves read only the
// ordered pair. From (2, 5) to (8, 3) the ordered start is (8, 3) and the end (2, 5).
void CQVSEditCtrl::NormalizeSelection() {
  const bool ordered =
      m_ptSelStart.y < m_ptSelEnd.y || (m_ptSelStart.y == m_ptSelEnd.y && m_ptSelStart.x <= m_ptSelEnd.x);
  m_ptDrawSelStart = ordered ? m_ptSelStart : m_ptSelEnd;
  m_ptDrawSelEnd = ordered ? m_ptSelEnd : m_ptSelStart;
}

void CQVSEditCtrl::SetSelection(POINT start, POINT end) {
  // Copied before NormalizeSelection overwrites them; the old lines are needed for repainting.
  const POINT oldStart = m_ptDrawSelStart, oldEnd = m_ptDrawSelEnd;
  m_ptSelStart = start;
  m_ptSelEnd = end;
  NormalizeSelection();
  const POINT& newStart = m_ptDrawSelStart;
  const POINT& newEnd = m_ptDrawSelEnd;
  if (newStart.x == oldStart.x && newStart.y == oldStart.y) {
    if (newEnd.x == oldEnd.x && newEnd.y == oldEnd.y) return;
    InvalidateLines(std::min(oldEnd.y, newEnd.y), std::max(oldEnd.y, newEnd.y));
    return;
  }
  InvalidateLines(oldStart.y, oldEnd.y);
  InvalidateLines(newStart.y, newEnd.y);
}

void CQVSEditCtrl::GetSelection(POINT* start, POINT* end) {
  if (start != nullptr) *start = m_ptDrawSelStart;
  if (end != nullptr) *end = m_ptDrawSelEnd;
}

BOOL CQVSEditCtrl::HasSelection() {
  return m_ptDrawSelStart.x != m_ptDrawSelEnd.x || m_ptDrawSelStart.y != m_ptDrawSelEnd.y;
}

// The end is exclusive: with (2, 1) to (6, 1) selected, x 2 to 5 are inside and 6 is not.
BOOL CQVSEditCtrl::IsInsideSelection(POINT position) {
  if (!HasSelection()) return FALSE;
  const POINT& start = m_ptDrawSelStart;
  const POINT& end = m_ptDrawSelEnd;
  if (position.y < start.y || position.y > end.y) return FALSE;
  if (position.y == start.y && position.x < start.x) return FALSE;
  if (position.y == end.y && position.x >= end.x) return FALSE;
  return TRUE;
}

// Characters from 256 up all count as word characters, but accented Latin-1 letters such as é
// (233) do not and end a word.
BOOL CQVSEditCtrl::IsWordChar(wchar_t ch) {
  if (ch >= 256) return TRUE;
  return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || ch == L'_';
}

// Stays on the line and skips no separators: in "ab, cd" position 6 goes to 4, and 4 stays since a
// space precedes it.
POINT CQVSEditCtrl::WordToLeft(POINT position) {
  const wchar_t* chars = m_pBuffer != nullptr ? m_pBuffer->GetLineChars(position.y) : nullptr;
  if (chars == nullptr) return position;
  position.x = std::min<LONG>(position.x, m_pBuffer->GetLineLength(position.y));
  while (position.x > 0 && IsWordChar(chars[position.x - 1])) --position.x;
  return position;
}

// Stops just past the word's last character: in "ab, cd" 0 goes to 2, and 2 stays because the
// comma is no word character.
POINT CQVSEditCtrl::WordToRight(POINT position) {
  const wchar_t* chars = m_pBuffer != nullptr ? m_pBuffer->GetLineChars(position.y) : nullptr;
  if (chars == nullptr) return position;
  const int length = m_pBuffer->GetLineLength(position.y);
  while (position.x < length && IsWordChar(chars[position.x])) ++position.x;
  return position;
}
