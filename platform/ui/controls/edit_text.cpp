/*
 * Holds the text of an edit control with its selection, length limit and one step of undo, without
 * any window or drawing. The selection runs between an anchor and the caret in either direction,
 * and is empty when they meet. Typing, pasting and deleting all end in ReplaceSelection, which
 * applies the limit and saves the undo state before it touches the text. Lines are not stored: the
 * line functions search for "\r\n" on each call, and a lone '\r' or '\n' is an ordinary character
 * to them. Positions count wchar_t units, so a line break takes two.
 */
#include "platform/ui/controls/edit_text.h"

#include <algorithm>
#include <cwctype>

namespace ui::controls {
namespace {

// Anything but white space counts, so "a,b" is a single word.
bool IsWordChar(wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); }

}  // namespace

// Takes the text as it is, without applying the limit or cutting at a line break.
void EditText::SetText(const std::wstring& text) {
  text_ = text;
  anchor_ = caret_ = 0;
  hasUndo_ = false;
  typingRun_ = false;
}

std::wstring EditText::Selected() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

int EditText::Clamp(int pos) const { return std::clamp(pos, 0, Length()); }

void EditText::Select(int start, int end) {
  // Drops the selection and leaves the caret where it is.
  if (start == -1) {
    anchor_ = caret_;
    return;
  }
  // A negative end means the end of the text, so (0, -1) selects everything. An end before the
  // start is kept: (4, 2) puts the anchor at 4 and the caret at 2.
  if (end < 0 || end > Length()) end = Length();
  start = Clamp(start);
  typingRun_ = false;
  anchor_ = start;
  caret_ = end;
}

void EditText::MoveCaret(int pos, bool extend) {
  typingRun_ = false;
  caret_ = Clamp(pos);
  if (!extend) anchor_ = caret_;
}

// Has to run before text_ changes. There is one slot, so each call replaces the step saved before.
void EditText::Remember() {
  hasUndo_ = true;
  undoText_ = text_;
  undoAnchor_ = anchor_;
  undoCaret_ = caret_;
}

EditText::Result EditText::ReplaceSelection(std::wstring text, bool canUndo, bool typing) {
  if (!multiLine_) {
    const size_t lineEnd = text.find_first_of(L"\r\n");
    if (lineEnd != std::wstring::npos) text.resize(lineEnd);
  }
  const int selected = SelEnd() - SelStart();
  // Selected text makes room, as it is about to go: limit 10, length 9 and 2 selected leave room
  // for 3. Text already over the limit gives 0.
  const int room = std::max(0, limit_ - (Length() - selected));
  bool cut = false;
  if (static_cast<int>(text.size()) > room) {
    cut = true;
    // With room 3, "ab\r\ncd" would be cut after the '\r', so only "ab" is kept.
    int keep = room;
    // Never keep half of a line break.
    if (keep > 0 && text[keep - 1] == L'\r' && static_cast<size_t>(keep) < text.size() && text[keep] == L'\n')
      --keep;
    text.resize(static_cast<size_t>(keep));
  }
  // Returns before Remember, so a call that changes nothing does not use up the undo step.
  if (text.empty() && selected == 0) return cut ? Result::Cut : Result::Unchanged;
  // Characters typed in a row share one undo step: the first saves the state and the rest skip
  // this. Typing over a selection starts a new step, as does typing after a caret move.
  if (canUndo && !(typing && typingRun_ && !HasSelection())) Remember();
  typingRun_ = typing;
  const int start = SelStart();
  text_.replace(static_cast<size_t>(start), static_cast<size_t>(selected), text);
  anchor_ = caret_ = start + static_cast<int>(text.size());
  return cut ? Result::Cut : Result::Changed;
}

EditText::Result EditText::DeleteBackward() {
  if (!HasSelection()) {
    if (caret_ == 0) return Result::Unchanged;
    // Selects the character so that ReplaceSelection removes it. Undo saves that selection too and
    // brings the character back selected.
    anchor_ = PrevChar(caret_);
  }
  return ReplaceSelection(L"");
}

EditText::Result EditText::DeleteForward() {
  if (!HasSelection()) {
    if (caret_ == Length()) return Result::Unchanged;
    anchor_ = NextChar(caret_);
  }
  return ReplaceSelection(L"");
}

bool EditText::Undo() {
  if (!hasUndo_) return false;
  typingRun_ = false;
  // Swapping rather than copying makes a second Undo restore what the first took away.
  std::swap(text_, undoText_);
  const int anchor = anchor_;
  const int caret = caret_;
  anchor_ = Clamp(undoAnchor_);
  caret_ = Clamp(undoCaret_);
  undoAnchor_ = anchor;
  undoCaret_ = caret;
  return true;
}

int EditText::LineCount() const {
  if (!multiLine_) return 1;
  int count = 1;
  for (size_t at = text_.find(L"\r\n"); at != std::wstring::npos; at = text_.find(L"\r\n", at + 2)) ++count;
  return count;
}

int EditText::LineFromChar(int pos) const {
  if (!multiLine_) return 0;
  pos = Clamp(pos);
  int line = 0;
  for (size_t at = text_.find(L"\r\n"); at != std::wstring::npos && static_cast<int>(at) < pos;
       at = text_.find(L"\r\n", at + 2)) {
    if (static_cast<int>(at) + 2 <= pos) ++line;
  }
  return line;
}

// Returns -1 for a line that does not exist, which Line and LineLength turn into an empty result.
int EditText::LineIndex(int line) const {
  if (line < 0) return -1;
  if (line == 0) return 0;
  if (!multiLine_) return -1;
  int seen = 0;
  for (size_t at = text_.find(L"\r\n"); at != std::wstring::npos; at = text_.find(L"\r\n", at + 2)) {
    if (++seen == line) return static_cast<int>(at) + 2;
  }
  return -1;
}

int EditText::LineEnd(int pos) const {
  const int start = LineStart(pos);
  if (!multiLine_) return Length();
  // Searches from the line's start, not from pos, so that a pos between '\r' and '\n' finds its
  // own break and not the next one.
  const size_t at = text_.find(L"\r\n", static_cast<size_t>(start));
  return at == std::wstring::npos ? Length() : static_cast<int>(at);
}

int EditText::LineLength(int line) const {
  const int start = LineIndex(line);
  if (start < 0) return 0;
  return LineEnd(start) - start;
}

std::wstring EditText::Line(int line) const {
  const int start = LineIndex(line);
  if (start < 0) return {};
  return text_.substr(static_cast<size_t>(start), static_cast<size_t>(LineEnd(start) - start));
}

int EditText::PrevChar(int pos) const {
  pos = Clamp(pos);
  if (pos == 0) return 0;
  // Steps over a line break as one character, so the caret does not stop inside the pair.
  if (multiLine_ && pos >= 2 && text_[pos - 1] == L'\n' && text_[pos - 2] == L'\r') return pos - 2;
  return pos - 1;
}

int EditText::NextChar(int pos) const {
  pos = Clamp(pos);
  if (pos == Length()) return pos;
  if (multiLine_ && pos + 1 < Length() && text_[pos] == L'\r' && text_[pos + 1] == L'\n') return pos + 2;
  return pos + 1;
}

// Skips white space first, then the word: from the end of "one two  " (9) it goes to 7 and then 4.
int EditText::PrevWord(int pos) const {
  pos = Clamp(pos);
  while (pos > 0 && !IsWordChar(text_[pos - 1])) --pos;
  while (pos > 0 && IsWordChar(text_[pos - 1])) --pos;
  return pos;
}

int EditText::NextWord(int pos) const {
  pos = Clamp(pos);
  while (pos < Length() && IsWordChar(text_[pos])) ++pos;
  while (pos < Length() && !IsWordChar(text_[pos])) ++pos;
  return pos;
}

int EditText::LineAbove(int pos) const {
  const int line = LineFromChar(pos);
  if (line == 0) return pos;
  // The column is taken from the current position each time, so passing through a short line loses
  // the earlier, longer one.
  const int column = pos - LineIndex(line);
  return LineIndex(line - 1) + std::min(column, LineLength(line - 1));
}

int EditText::LineBelow(int pos) const {
  const int line = LineFromChar(pos);
  if (line + 1 >= LineCount()) return pos;
  const int column = pos - LineIndex(line);
  // In "abcdef\r\nxy", going down from 5 gives column 5, cut to the length 2, so position 10.
  return LineIndex(line + 1) + std::min(column, LineLength(line + 1));
}

// Grows in both directions from pos. With white space on both sides the range is empty; right
// after a word it covers that word.
void EditText::WordAt(int pos, int* start, int* end) const {
  pos = Clamp(pos);
  int s = pos;
  int e = pos;
  while (s > 0 && IsWordChar(text_[s - 1])) --s;
  while (e < Length() && IsWordChar(text_[e])) ++e;
  *start = s;
  *end = e;
}

}  // namespace ui::controls
