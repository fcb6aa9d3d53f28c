// The text of one undo record as a small-string value: typing records one
// character per record, so a single character lives inside the value without
// an allocation; a longer text is an owned copy. Always zero-terminated.
#pragma once

#include <memory>

class CQVSEditUndoText {
 public:
  CQVSEditUndoText() = default;
  CQVSEditUndoText(CQVSEditUndoText&&) noexcept = default;
  CQVSEditUndoText& operator=(CQVSEditUndoText&&) noexcept = default;
  CQVSEditUndoText(const CQVSEditUndoText&) = delete;
  CQVSEditUndoText& operator=(const CQVSEditUndoText&) = delete;

  // Copies `length` characters (none for an empty or null text).
  void Assign(const wchar_t* text, int length) {
    if (length == 1 && text && !m_owned) {  // a typed character: no allocation to make or free
      m_length = 1;
      m_inline[0] = text[0];
      return;
    }
    AssignAny(text, length);
  }
  void Clear() {
    m_owned.reset();
    m_length = 0;
    m_inline[0] = 0;
  }
  const wchar_t* Get() const { return m_owned ? m_owned.get() : m_inline; }
  int GetLength() const { return m_length; }
  // True while the text needs no allocation (empty or one character).
  bool IsInline() const { return !m_owned; }

 private:
  void AssignAny(const wchar_t* text, int length);

  int m_length = 0;
  wchar_t m_inline[2] = {0, 0};
  std::unique_ptr<wchar_t[]> m_owned;
};
