// The text of one undo record as a small-string value: typing records a run of
// characters, Enter a CR LF, so up to kInline characters live inside the value
// without an allocation; a longer text is an owned copy. Always
// zero-terminated.
#pragma once

#include <memory>

class CQVSEditUndoText {
 public:
  static constexpr int kInline = 7;

  CQVSEditUndoText() = default;
  CQVSEditUndoText(CQVSEditUndoText&&) noexcept = default;
  CQVSEditUndoText& operator=(CQVSEditUndoText&&) noexcept = default;
  CQVSEditUndoText(const CQVSEditUndoText&) = delete;
  CQVSEditUndoText& operator=(const CQVSEditUndoText&) = delete;

  // Copies `length` characters (none for an empty or null text).
  void Assign(const wchar_t* text, int length) {
    if (length == 1 && text && !m_owned) {  // a typed character: no allocation to make or free
      AssignChar(text[0]);
      return;
    }
    AssignAny(text, length);
  }
  // One character; the caller knows no owned copy is held (IsInline).
  void AssignChar(wchar_t c) {
    m_length = 1;
    m_inline[0] = c;
    m_inline[1] = 0;
  }
  // Adds a character to an inline text shorter than kInline.
  void AppendChar(wchar_t c) {
    m_inline[m_length++] = c;
    m_inline[m_length] = 0;
  }
  // Drops the first character of an inline text.
  void EraseFirst() {
    for (int i = 0; i < m_length; ++i) m_inline[i] = m_inline[i + 1];
    --m_length;
  }
  void Clear() {
    m_owned.reset();
    m_length = 0;
    m_inline[0] = 0;
  }
  const wchar_t* Get() const { return m_owned ? m_owned.get() : m_inline; }
  int GetLength() const { return m_length; }
  // True while the text needs no allocation (at most kInline characters).
  bool IsInline() const { return !m_owned; }

 private:
  void AssignAny(const wchar_t* text, int length);

  int m_length = 0;
  wchar_t m_inline[kInline + 1] = {};
  std::unique_ptr<wchar_t[]> m_owned;
};
