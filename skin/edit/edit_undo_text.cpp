/*
 * Stores an undo text of any length, inline up to kInline characters and in an owned array beyond
 * that, with a terminating zero either way.
 */
#include "skin/edit/edit_undo_text.h"

#include <cwchar>
#include <memory>

void CQVSEditUndoText::AssignAny(const wchar_t* text, int length) {
  if (!text || length < 0) length = 0;
  m_length = length;
  m_owned.reset();
  if (length > kInline) {
    m_owned = std::make_unique_for_overwrite<wchar_t[]>(static_cast<size_t>(length) + 1);
    std::wmemcpy(m_owned.get(), text, static_cast<size_t>(length));
    m_owned[length] = 0;
    return;
  }
  for (int i = 0; i < length; ++i) m_inline[i] = text[i];
  m_inline[length] = 0;
}
