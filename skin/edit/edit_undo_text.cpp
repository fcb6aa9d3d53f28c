#include "skin/edit/edit_undo_text.h"

#include <cwchar>

void CQVSEditUndoText::AssignAny(const wchar_t* text, int length) {
  if (!text || length < 0) length = 0;
  m_length = length;
  m_inline[0] = length == 1 ? text[0] : 0;
  m_inline[1] = 0;
  m_owned.reset();
  if (length > 1) {
    m_owned.reset(new wchar_t[static_cast<size_t>(length) + 1]);
    std::wmemcpy(m_owned.get(), text, static_cast<size_t>(length));
    m_owned[length] = 0;
  }
}
