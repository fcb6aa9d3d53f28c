// The edit text buffer's changes without undo records: inserting and deleting
// text, telling the views, and the contexts that move their positions.
#include <algorithm>
#include <string>

#include "platform/ui/controls/edit.h"
#include "skin/edit/edit_buffer.h"

namespace {

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The segments of a text between line breaks; CR LF is one break, any other
// CR or LF a break of its own.
struct Segment {
  const wchar_t* text;
  int length;
};

std::vector<Segment> SplitLines(const wchar_t* text, int length) {
  std::vector<Segment> segments;
  int start = 0;
  for (int i = 0; i < length; ++i) {
    if (!IsBreak(text[i])) continue;
    segments.push_back({text + start, i - start});
    if (text[i] == L'\r' && i + 1 < length && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  segments.push_back({text + start, length - start});
  return segments;
}

}  // namespace

void CQVSEditBuffer::CInsertContext::AdjustPoint(POINT* pt) {
  if (!pt || pt->y < m_start.y) return;
  if (pt->y > m_start.y) {
    pt->y += m_end.y - m_start.y;
  } else if (pt->x > m_start.x) {
    pt->y += m_end.y - m_start.y;
    pt->x = m_end.x + (pt->x - m_start.x);
  }
}

void CQVSEditBuffer::CDeleteContext::AdjustPoint(POINT* pt) {
  if (!pt || pt->y < m_start.y) return;
  if (pt->y > m_end.y) {
    pt->y = m_start.y + (pt->y - m_end.y);
  } else if (pt->y == m_end.y && pt->x >= m_end.x) {
    pt->x = m_start.x + pt->x - m_end.x;
    pt->y = m_start.y;
  } else if (pt->y == m_start.y) {
    if (pt->x > m_start.x) pt->x = m_start.x;
  } else {
    *pt = m_start;
  }
}

void CQVSEditBuffer::AppendToLine(CQVSEditLine& line, const wchar_t* text, int count) {
  line.Append(text, count);
  if (line.width < 0) return;
  for (int i = 0; i < count; ++i) line.width = QvsEditAdvanceColumn(line.width, text[i], m_tabSize);
}

BOOL CQVSEditBuffer::InsertTextRaw(CQVSEditView* view, int line, int ch, const wchar_t* text, int* endLine,
                                   int* endChar, BOOL notify) {
  CCallScope scope(this);
  POINT end;
  if (!InsertChars(view, line, ch, text, -1, &end, notify, nullptr)) return 0;
  if (endLine) *endLine = end.y;
  if (endChar) *endChar = end.x;
  return 1;
}

BOOL CQVSEditBuffer::InsertChars(CQVSEditView* view, int line, int ch, const wchar_t* text, int length,
                                 POINT* end, BOOL notify, bool* hadBreak) {
  if (m_readOnly || !IsPosition(line, ch)) return 0;
  // One pass for the length and the breaks: typing comes here for every character.
  bool hasBreak = false;
  if (!text) length = 0;
  if (length < 0) {
    for (length = 0; text[length]; ++length) hasBreak = hasBreak || IsBreak(text[length]);
  } else {
    hasBreak = std::find_if(text, text + length, IsBreak) != text + length;
  }
  if (hadBreak) *hadBreak = hasBreak;
  CQVSEditLine& target = m_lines[static_cast<size_t>(line)];
  DWORD code = QVS_EDIT_UPDATE_LINE;

  if (!hasBreak || !m_multiLine) {
    // Stays on the line: in place, and a single-line buffer drops the breaks.
    std::wstring joined;
    if (hasBreak) {
      joined.reserve(static_cast<size_t>(length));
      std::copy_if(text, text + length, std::back_inserter(joined), [](wchar_t c) { return !IsBreak(c); });
      text = joined.c_str();
      length = static_cast<int>(joined.size());
    }
    if (ch == target.length) {
      AppendToLine(target, text, length);
    } else if (length > 0) {
      target.Insert(ch, text, length);
      target.width = -1;
    }
    *end = {ch + length, line};
  } else {
    const std::vector<Segment> segments = SplitLines(text, length);
    const Segment& last = segments.back();
    // The new lines first, the last one taking the characters after the insertion point.
    std::vector<CQVSEditLine> made;
    made.reserve(segments.size() - 1);
    for (size_t i = 1; i + 1 < segments.size(); ++i)
      made.push_back(CQVSEditLine::Make(segments[i].text, segments[i].length));
    made.push_back(CQVSEditLine::Make(last.text, last.length));
    made.back().Append(target.chars.get() + ch, target.length - ch);
    if (ch < target.length) {
      target.Truncate(ch);
      target.width = -1;
    }
    AppendToLine(target, segments.front().text, segments.front().length);
    m_lines.insert(m_lines.begin() + line + 1, std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    *end = {last.length, line + static_cast<LONG>(segments.size()) - 1};
    code = QVS_EDIT_UPDATE_LINES;
  }

  CInsertContext context({ch, line}, *end);
  Changed(view, &context, code, line, notify);
  return 1;
}

BOOL CQVSEditBuffer::DeleteTextRaw(CQVSEditView* view, int startLine, int startChar, int endLine, int endChar,
                                   BOOL notify) {
  CCallScope scope(this);
  if (m_readOnly || !IsPosition(startLine, startChar) || !IsPosition(endLine, endChar)) return 0;
  if (startLine > endLine || (startLine == endLine && startChar > endChar)) return 0;
  if (startLine == endLine && startChar == endChar) return 1;

  CQVSEditLine& first = m_lines[static_cast<size_t>(startLine)];
  DWORD code = QVS_EDIT_UPDATE_LINE;
  if (startLine == endLine) {
    first.Erase(startChar, endChar);
  } else {
    const CQVSEditLine& last = m_lines[static_cast<size_t>(endLine)];
    first.Truncate(startChar);
    first.Append(last.chars.get() + endChar, last.length - endChar);
    m_lines.erase(m_lines.begin() + startLine + 1, m_lines.begin() + endLine + 1);
    code = QVS_EDIT_UPDATE_LINES;
  }
  first.width = -1;

  CDeleteContext context({startChar, startLine}, {endChar, endLine});
  Changed(view, &context, code, startLine, notify);
  return 1;
}
