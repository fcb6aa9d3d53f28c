// The edit text buffer's changes without undo records: inserting and deleting
// text, telling the views, and the contexts that move their positions.
#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <iterator>
#include <string>

#include "platform/ui/controls/edit.h"
#include "skin/edit/edit_buffer.h"

namespace {

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

void CQVSEditBuffer::AppendToLine(CQVSEditLine& line, const wchar_t* text, int count) {
  line.Append(text, count);
  if (line.width < 0) return;
  for (int i = 0; i < count; ++i) line.width = QvsEditAdvanceColumn(line.width, text[i], m_tabSize);
}

void CQVSEditBuffer::WidenForInsert(CQVSEditLine& target, int ch, wchar_t typed) {
  if (target.width < 0) return;
  const wchar_t* rest = target.chars.get() + ch + 1;
  if (typed == L'\t' || std::wmemchr(rest, L'\t', static_cast<size_t>(target.length - ch - 1))) {
    target.width = -1;
  } else {
    target.width = QvsEditAdvanceColumn(target.width, typed, m_tabSize);
  }
}

void CQVSEditBuffer::TellViews(CQVSEditView* view, CUpdateContext* context, DWORD code, int line,
                               BOOL notify) {
  // By index up to the views there are now (see CCallScope).
  const size_t count = m_views.size();
  for (size_t i = 0; i < count; ++i) {
    if (CQVSEditView* v = m_views[i]) v->UpdateView(view, context, code, line);
  }
  if (notify) {
    for (size_t i = 0; i < count; ++i) {
      if (CQVSEditView* v = m_views[i]) v->SendCommandNotify(EN_CHANGE);
    }
  }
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
                                 POINT* end, BOOL notify, int* givenLength) {
  if (m_readOnly || !IsPosition(line, ch)) return 0;
  // One pass for the length and the breaks.
  bool hasBreak = false;
  if (!text) length = 0;
  if (length < 0) {
    for (length = 0; text[length]; ++length) hasBreak = hasBreak || IsBreak(text[length]);
  } else {
    hasBreak = std::find_if(text, text + length, IsBreak) != text + length;
  }
  if (givenLength) *givenLength = hasBreak ? -1 : length;
  DWORD code = QVS_EDIT_UPDATE_LINE;

  if (!hasBreak || !m_multiLine) {
    // Stays on the line: in place, and a single-line buffer drops the breaks.
    CQVSEditLine& target = m_lines[static_cast<size_t>(line)];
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
    Widened(target);
    *end = {ch + length, line};
  } else {
    // Segments end at CR, LF or the text's end; CR LF is one break. The
    // first segment goes to the insertion line, every further one makes a
    // line, the last one taking the characters after the insertion point.
    int breaks = 0;
    bool crLfOnly = true;
    for (int i = 0; i < length; ++i) {
      if (!IsBreak(text[i])) continue;
      ++breaks;
      if (text[i] == L'\r' && i + 1 < length && text[i + 1] == L'\n') {
        ++i;
      } else {
        crLfOnly = false;
      }
    }
    if (givenLength && crLfOnly) *givenLength = length;
    // Empty lines moved in after the insertion line, then filled.
    const size_t after = static_cast<size_t>(line) + 1;
    m_lines.resize(m_lines.size() + static_cast<size_t>(breaks));
    std::move_backward(m_lines.begin() + static_cast<std::ptrdiff_t>(after), m_lines.end() - breaks,
                       m_lines.end());
    CQVSEditLine& target = m_lines[static_cast<size_t>(line)];
    int made = 0, start = 0, firstLength = 0;
    for (int i = 0; i < length; ++i) {
      if (!IsBreak(text[i])) continue;
      if (made == 0) {
        firstLength = i;
      } else {
        m_lines[after + static_cast<size_t>(made) - 1] = CQVSEditLine::Make(text + start, i - start);
      }
      ++made;
      if (text[i] == L'\r' && i + 1 < length && text[i + 1] == L'\n') ++i;
      start = i + 1;
    }
    CQVSEditLine& last = m_lines[after + static_cast<size_t>(breaks) - 1];
    last = CQVSEditLine::Make(text + start, length - start);
    AppendToLine(last, target.chars.get() + ch, target.length - ch);
    if (ch < target.length) {
      target.Truncate(ch);
      target.width = -1;
    }
    AppendToLine(target, text, firstLength);
    *end = {length - start, line + breaks};
    code = QVS_EDIT_UPDATE_LINES;
    m_longestLine = -1;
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
    // A line never widens by losing characters: the widest stays unless it was this one.
    if (first.width < 0 || first.width >= m_longestLine) m_longestLine = -1;
    first.Erase(startChar, endChar);
  } else {
    m_longestLine = -1;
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
