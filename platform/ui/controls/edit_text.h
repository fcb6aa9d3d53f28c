// The text, selection, limit and one-level undo of an edit control, without
// the window: lines end with "\r\n" in multi-line edits, and offsets count
// characters (wchar_t) as EM_GETSEL does.
#pragma once

#include <string>

#include "platform/win/types.h"

namespace ui::controls {

class EditText {
 public:
  enum class Result { Unchanged, Changed, Cut };  // Cut: the limit refused some or all of the text

  explicit EditText(bool multiLine = false) : multiLine_(multiLine) {}

  const std::wstring& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }
  bool MultiLine() const { return multiLine_; }

  // Replaces the whole text, ignoring the limit; the caret goes to the start
  // and the undo step is forgotten.
  void SetText(const std::wstring& text);

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit; }

  // The selection: anchor stays, caret moves with Shift.
  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::wstring Selected() const;
  // -1 as start removes the selection (caret stays); end -1 (or past the end)
  // means the end of the text; a start after the end swaps them.
  void Select(int start, int end);
  // Moves the caret to pos, keeping the anchor when extending.
  void MoveCaret(int pos, bool extend);

  // Replaces the selection by text cut to the limit; the single-line edit
  // keeps only the first line. canUndo: the previous text becomes the undo
  // step; typing: characters typed one after another share one undo step.
  Result ReplaceSelection(std::wstring text, bool canUndo = true, bool typing = false);
  // Backspace / Delete: the selection, else one character (a line break whole).
  Result DeleteBackward();
  Result DeleteForward();

  bool CanUndo() const { return hasUndo_; }
  // Swaps the text with the undo step (a second undo redoes).
  bool Undo();
  void ForgetUndo() { hasUndo_ = false; }

  // Lines.
  int LineCount() const;
  int LineFromChar(int pos) const;
  int LineIndex(int line) const;  // -1 for a line past the last
  int LineLength(int line) const;
  std::wstring Line(int line) const;

  // Caret moves.
  int PrevChar(int pos) const;
  int NextChar(int pos) const;
  int PrevWord(int pos) const;
  int NextWord(int pos) const;
  int LineStart(int pos) const { return LineIndex(LineFromChar(pos)); }
  int LineEnd(int pos) const;
  // The same column on the line above/below (clamped to its length).
  int LineAbove(int pos) const;
  int LineBelow(int pos) const;
  // The word around pos (double click).
  void WordAt(int pos, int* start, int* end) const;

 private:
  void Remember();
  int Clamp(int pos) const;

  bool multiLine_;
  std::wstring text_;
  int limit_ = 30000;
  int anchor_ = 0;
  int caret_ = 0;
  bool hasUndo_ = false;
  bool typingRun_ = false;  // the undo step started with typing that goes on at the caret
  std::wstring undoText_;
  int undoAnchor_ = 0;
  int undoCaret_ = 0;
};

}  // namespace ui::controls
