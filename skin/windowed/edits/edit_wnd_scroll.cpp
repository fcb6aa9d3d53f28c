// Scrolling the edit window: keeping the caret in view and its two bars.
// The vertical bar counts lines, the horizontal one display columns.
#include <algorithm>

#include "skin/windowed/edits/edit_wnd.h"

int CQVSEditCtrl::RequestRelayout(const tagQVSPXYACTION* record) {
  m_nScreenLines = -1;
  m_nScreenChars = -1;
  m_nLastFirstChar = -1;
  RecalcVertScrollBar(FALSE);
  RecalcHorzScrollBar(FALSE);
  return CQVSCtrlBase::RequestRelayout(record);
}

void CQVSEditCtrl::OnPxyContentChanged(DWORD /*bits*/) {
  // The edit has no content instance whose size would decide the bars.
  RecalcVertScrollBar(FALSE);
  RecalcHorzScrollBar(FALSE);
}

int CQVSEditCtrl::GetMaxLineWidth() {
  if (m_nMaxLineWidth < 0) m_nMaxLineWidth = m_pBuffer != nullptr ? m_pBuffer->GetMaxLineLength() : 0;
  return m_nMaxLineWidth;
}

namespace {

// Range, page and position of one bar, and its thumb.
void SetBar(CQVSCtrlBase* control, int bar, int last, int page, int position, BOOL positionOnly) {
  QVSCTRLBAR& b = control->Bar(bar);
  if (!positionOnly) {
    b.si.nMin = 0;
    b.si.nMax = std::max(0, last);
    b.si.nPage = static_cast<UINT>(std::max(0, page));
  }
  b.si.nPos = std::min(position, b.si.nMax);
  control->GetThumbRect(bar, b.si.nPos, &b.rcThumb);
  control->RedrawScrollBar(bar);
}

}  // namespace

void CQVSEditCtrl::RecalcVertScrollBar(BOOL positionOnly) {
  if (m_pBuffer == nullptr) return;
  const int lines = GetLineCount();
  const int screen = GetScreenLines();
  const bool needed = screen < lines;
  if (!needed && m_nTopLine > 0) {
    m_nTopLine = 0;
    InvalidateLines(0, -1);
    UpdateCaret();
  }
  SetBar(this, 1, lines - screen + 1, screen, m_nTopLine, positionOnly);
  if (IsMultiLine() && needed != (HasVScroll() != FALSE)) {
    ShowScrollBar(1, needed);
    m_nScreenChars = -1;
    m_nLastFirstChar = -1;
    RecalcHorzScrollBar(FALSE);
  }
}

void CQVSEditCtrl::RecalcHorzScrollBar(BOOL positionOnly) {
  if (m_pBuffer == nullptr) return;
  const int columns = GetScreenChars();
  const int widest = GetMaxLineWidth();
  const bool needed = columns < widest;
  m_nLastFirstChar = needed ? widest - columns : 0;
  if (!needed && m_nFirstChar > 0) {
    m_nFirstChar = 0;
    InvalidateLines(0, -1);
    UpdateCaret();
  }
  SetBar(this, 0, m_nLastFirstChar, columns, m_nFirstChar, positionOnly);
  // A single-line box scrolls the same way but never shows the bar.
  if (IsMultiLine() && needed != (HasHScroll() != FALSE)) {
    ShowScrollBar(0, needed);
    m_nScreenLines = -1;
    RecalcVertScrollBar(FALSE);
  }
}

void CQVSEditCtrl::ScrollToLine(int line) {
  if (!IsMultiLine()) return;
  line = std::clamp(line, 0, std::max(0, GetLineCount() - GetScreenLines() + 1));
  if (line == m_nTopLine) return;
  m_nTopLine = line;
  RecalcVertScrollBar(TRUE);
  InvalidateLines(m_nTopLine, -1);
  UpdateCaret();
}

void CQVSEditCtrl::ScrollToChar(int ch) {
  if (m_nLastFirstChar < 0) m_nLastFirstChar = std::max(0, GetMaxLineWidth() - GetScreenChars());
  ch = std::clamp(ch, 0, m_nLastFirstChar);
  if (ch == m_nFirstChar) return;
  m_nFirstChar = ch;
  if (IsMultiLine()) RecalcHorzScrollBar(TRUE);
  InvalidateLines(m_nTopLine, -1);
  UpdateCaret();
}

void CQVSEditCtrl::ScrollToTextEnd() {
  if (m_pBuffer == nullptr) return;
  const int width = m_pBuffer->GetLineWidth(0);
  const int columns = GetScreenChars();
  if (width - m_nFirstChar < columns) ScrollToChar(std::max(0, width - columns));
}

void CQVSEditCtrl::EnsureVisible(POINT position) {
  if (m_pBuffer == nullptr) return;
  if (IsMultiLine()) {
    const int screen = GetScreenLines();
    int top = m_nTopLine;
    if (position.y >= top + screen)
      top = position.y - screen + 1;
    else if (position.y < top)
      top = position.y;
    top = std::clamp(top, 0, std::max(0, GetLineCount() - 1));
    if (top != m_nTopLine) ScrollToLine(top);
  }
  const RECT content = EditContentRect();
  const int room = content.right - content.left - GetMarginLeft() - GetMarginRight();
  int first = m_nFirstChar;
  if (position.x > first && GetTextExtent(nullptr, position.y, first, position.x - first) > room) {
    // The first character from which the text up to the position fits (the
    // usual keystroke fits where it is, one measure). The width only shrinks
    // as the start moves right, so the search halves the span instead of
    // measuring once per character (a long pasted line).
    int low = first + 1, high = static_cast<int>(position.x);
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (GetTextExtent(nullptr, position.y, mid, position.x - mid) > room)
        low = mid + 1;
      else
        high = mid;
    }
    first = low;
  } else if (position.x <= first) {
    first = position.x;
  }
  first = std::max(0, std::min(first, GetMaxLineWidth() - 1));
  if (first != m_nFirstChar) {
    ScrollToChar(first);
    UpdateCaret();
  }
}

void CQVSEditCtrl::OnPxyScroll(int bar, int code, int /*value*/) {
  const bool lines = bar == 1;
  const int current = lines ? m_nTopLine : m_nFirstChar;
  const int page = lines ? GetScreenLines() : GetScreenChars();
  const int count = lines ? GetLineCount() : GetMaxLineWidth();
  int target = current;
  switch (code) {
    case SB_LINEUP: target = current - 1; break;
    case SB_LINEDOWN: target = current + 1; break;
    case SB_PAGEUP: target = current - page + 1; break;
    case SB_PAGEDOWN: target = current + page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = GetBar(lines ? 1 : 0).si.nTrackPos; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = count - page + 1; break;
    default: return;
  }
  target = std::max(0, std::min(target, count - 1));
  if (lines) {
    ScrollToLine(target);
  } else {
    ScrollToChar(target);
    UpdateCaret();
  }
}
