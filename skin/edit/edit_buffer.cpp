// The edit text buffer's lifetime, views and reading: text, lengths and display widths.
#include "skin/edit/edit_buffer.h"

#include <algorithm>
#include <cwchar>

#include "skin/toolkit/skin_log.h"

// Text is kept as an array of lines that hold no break characters; the readers add CR LF between
// lines as they copy out. Line lookups answer 0 or null outside the array, and the range checks
// here lean on that. Display widths are measured lazily, with -1 meaning unknown, both per line
// and for the widest line. Views sit in a list whose entries are emptied rather than erased while
// a call is under way, and settling that list afterwards may destroy the buffer.
int CQVSEditBuffer::GetUndoActionName(int code, CQVString* name) {
  static const wchar_t* const kNames[] = {
      L"unknown", L"paste",     L"delete selections", L"cut",    L"typing",     L"backspace",
      L"ident",   L"drag drop", L"replace",           L"delete", L"auto indent"};
  if (name && code >= 0 && code < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])))
    name->Assign(kNames[code]);
  return 1;
}

void CQVSEditBuffer::SetModified(BOOL modified) {
  m_modified = modified;
  if (!modified) m_savedPos = m_undoPos;
}

BOOL CQVSEditBuffer::InitEmpty(CQVSEditView* view) {
  // Keeps m_calls above zero through the loop below, so a view leaving inside UpdateView only has
  // its entry nulled: indexes stay valid, and any deletion of the buffer waits until this scope
  // ends.
  CCallScope scope(this);
  ReleaseAll();
  m_lines.push_back(CQVSEditLine::Make(nullptr, 0));
  m_modified = 0;
  if (view) m_multiLine = view->IsMultiLine() ? 1 : 0;
  m_undoPos = 0;
  m_savedPos = 0;
  m_groupOpen = 0;
  m_groupStartPending = 0;
  m_undoLimit = kUndoLimit;
  m_longestLine = -1;
  // By index up to the views there are now: one joining meanwhile is told from the next change on.
  const size_t count = m_views.size();
  // Indexed, with the entry read afresh each time, because a view that is told may empty another
  // entry or add one, and growth of the vector would invalidate iterators.
  for (size_t i = 0; i < count; ++i) {
    if (CQVSEditView* v = m_views[i]) v->UpdateView(nullptr, nullptr, QVS_EDIT_UPDATE_RESET, -1);
  }
  return 1;
}

void CQVSEditBuffer::AddView(CQVSEditView* view) {
  if (view) m_views.push_back(view);
}

void CQVSEditBuffer::RemoveView(CQVSEditView* view) {
  const auto it = std::find(m_views.begin(), m_views.end(), view);
  // The null test matters even after a successful find: emptied entries are null, so searching for
  // a null view could match one.
  if (!view || it == m_views.end()) return;
  *it = nullptr;
  m_viewLeft = true;
  if (m_calls == 0) SettleViews();
}

// May end in `delete this`, so RemoveView and the CCallScope destructor touch no member after
// calling it.
void CQVSEditBuffer::SettleViews() {
  m_viewLeft = false;
  std::erase(m_views, nullptr);
  if (!m_views.empty() || !m_autoDelete) return;
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSEditBuffer::RemoveView", __LINE__, L"auto delete this\n");
  // Raw on purpose: the views share the buffer and none of them owns it; it
  // lives until the last one leaves (its maker hands it over with AddView).
  delete this;
}

// Leaves no lines at all, not one empty line; InitEmpty has to add that line afterwards. The
// modified flag and the views stay as they are.
void CQVSEditBuffer::ReleaseAll() {
  m_lines.clear();
  m_lines.shrink_to_fit();
  m_undo.Clear();
  m_undoPos = 0;
  m_savedPos = 0;
  m_longestLine = -1;
}

void CQVSEditBuffer::SetTabSize(int tabSize) {
  if (tabSize == m_tabSize) return;
  m_tabSize = tabSize;
  for (CQVSEditLine& line : m_lines) line.width = -1;
  m_longestLine = -1;
}

int CQVSEditBuffer::GetLineLength(int line) const {
  return line >= 0 && line < GetLineCount() ? m_lines[static_cast<size_t>(line)].length : 0;
}

const wchar_t* CQVSEditBuffer::GetLineChars(int line) const {
  return line >= 0 && line < GetLineCount() ? m_lines[static_cast<size_t>(line)].chars.get() : nullptr;
}

// Lines "ab" and "c" give 4 + 3 = 7, two more than the 5 characters GetText yields for the whole
// text.
int CQVSEditBuffer::GetTextLength() const {
  int total = 0;
  for (const CQVSEditLine& line : m_lines) total += line.length + 2;
  return total;
}

void CQVSEditBuffer::GetText(int startLine, int startChar, int endLine, int endChar, CQVString* text) const {
  if (!text || m_lines.empty()) return;
  if (endLine < 0) endLine = GetLineCount() - 1;
  if (startLine < 0 || endLine >= GetLineCount()) return;
  if (endChar < 0 || endChar > GetLineLength(endLine)) endChar = GetLineLength(endLine);
  startChar = std::clamp(startChar, 0, GetLineLength(startLine));
  // Also catches a start line past the end: its length reads as 0 above, and it is greater than
  // the checked end line.
  if (startLine > endLine || (startLine == endLine && startChar >= endChar)) return;

  // The first pass sizes the buffer and the second must use the same bounds. From character 1 of
  // "abc" to character 1 of "de": 2 + 2 + 1 = 5, "bc", CR LF, "d".
  int total = 0;
  for (int i = startLine; i <= endLine; ++i) {
    const int from = i == startLine ? startChar : 0;
    const int to = i == endLine ? endChar : GetLineLength(i);
    total += to - from + (i < endLine ? 2 : 0);
  }
  if (!text->InitBuffer(total)) return;
  wchar_t* out = text->GetWritableBuffer(total);
  if (!out) return;
  for (int i = startLine; i <= endLine; ++i) {
    const int from = i == startLine ? startChar : 0;
    const int to = i == endLine ? endChar : GetLineLength(i);
    if (to > from) std::wmemcpy(out, GetLineChars(i) + from, static_cast<size_t>(to - from));
    out += to - from;
    if (i < endLine) {
      *out++ = L'\r';
      *out++ = L'\n';
    }
  }
}

int CQVSEditBuffer::CopyTextToBuffer(int firstLine, int lastLine, wchar_t* dest, int size) const {
  if (!dest || size <= 0) return 0;
  const int limit = size - 1;
  if (lastLine < 0 || lastLine >= GetLineCount()) lastLine = GetLineCount() - 1;
  if (firstLine < 0) firstLine = 0;
  int copied = 0;
  for (int i = firstLine; i <= lastLine && copied < limit; ++i) {
    if (i > firstLine) {
      dest[copied++] = L'\r';
      // The cut may fall inside a line break. "ab" and "c" with size 4 have limit 3: "ab" and CR
      // are copied, then the zero, and 3 is returned.
      if (copied == limit) break;
      dest[copied++] = L'\n';
    }
    const int n = std::min(GetLineLength(i), limit - copied);
    if (n > 0) std::wmemcpy(dest + copied, GetLineChars(i), static_cast<size_t>(n));
    copied += n;
  }
  dest[copied] = 0;
  return copied;
}

BOOL CQVSEditBuffer::IsEmpty() const {
  // Breaks don't count: two empty lines are still empty text, though GetTextLength gives 4.
  for (const CQVSEditLine& line : m_lines) {
    if (line.length) return 0;
  }
  return 1;
}

int CQVSEditBuffer::GetLineWidth(int line) {
  return line >= 0 && line < GetLineCount() ? m_lines[static_cast<size_t>(line)].Width(m_tabSize) : 0;
}

int CQVSEditBuffer::GetMaxLineLength() {
  // Only a negative value forces the scan, since 0 is a valid result when all lines are empty.
  if (m_longestLine < 0) {
    int widest = 0;
    for (CQVSEditLine& line : m_lines) widest = std::max(widest, line.Width(m_tabSize));
    m_longestLine = widest;
  }
  return m_longestLine;
}

int CQVSEditBuffer::CalcDisplayWidth(const wchar_t* chars, int length, int first, int end, int tabSize) {
  if (!chars || first < 0 || first >= length) return 0;
  if (end < 0 || end > length) end = length;
  int column = 0;
  for (int i = first; i < end; ++i) column = QvsEditAdvanceColumn(column, chars[i], tabSize);
  return column;
}

int CQVSEditBuffer::ColumnToCharIndex(int line, int column) const {
  const int length = GetLineLength(line);
  if (column <= 0 || length == 0) return 0;
  const wchar_t* chars = GetLineChars(line);
  int reached = 0;
  for (int i = 0; i < length; ++i) {
    reached = QvsEditAdvanceColumn(reached, chars[i], m_tabSize);
    // `reached` is the column after character i. With tab size 4 and a tab covering columns 0 to
    // 4, columns 1 and 2 give i, while 3 and 4 give i + 1.
    if (reached >= column) return column <= reached - m_tabSize / 2 ? i : i + 1;
  }
  return length;
}
