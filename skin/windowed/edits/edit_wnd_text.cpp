// The edit window's text: setting and reading it, the number filter, the
// prompt shown in an empty box.
#include <algorithm>
#include <cwchar>
#include <string>

#include "skin/ctrlskins/edit_skin.h"
#include "skin/windowed/edits/edit_wnd.h"

// The buffer counts a CR LF after every line, the last one included; the text
// has none after its last line, so the length answered is the text's own.
int CQVSEditCtrl::GetPxyTextLength() {
  return m_pBuffer != nullptr ? std::max(0, m_pBuffer->GetTextLength() - 2) : 0;
}

void CQVSEditCtrl::SetText(const wchar_t* text, BOOL notify) {
  if (m_pBuffer == nullptr) return;
  CQVString filtered(text != nullptr ? text : L"");
  FilterNumber(&filtered);
  DeleteAll(notify);
  POINT end{};
  InsertAtStart(filtered.GetString(), notify, TRUE, &end);
  CollapseTo(end);
  // The caret waits at the end for typing, but a one-line box the user is
  // not typing in shows where its text starts: a number wider than the box
  // would otherwise show its last digits only ("4583" of 0.264583).
  if (!IsMultiLine() && !m_bFocused && m_nFirstChar > 0) {
    ScrollToChar(0);
    UpdateCaret();
  }
  UpdatePrompt();
}

void CQVSEditCtrl::InsertAtStart(const wchar_t* text, BOOL notify, BOOL record, POINT* end) {
  POINT at{};
  if (m_pBuffer != nullptr && text != nullptr && *text != L'\0') {
    int endLine = 0, endChar = 0;
    const BOOL done = record ? m_pBuffer->InsertText(this, 0, 0, text, &endLine, &endChar, notify, 0)
                             : m_pBuffer->InsertTextRaw(this, 0, 0, text, &endLine, &endChar, notify);
    if (done) at = POINT{endChar, endLine};
  }
  if (end != nullptr) *end = at;
}

int CQVSEditCtrl::OnGetTextLength() {
  // The prompt is not the box's text: the length agrees with WM_GETTEXT.
  return m_bPromptShown ? 0 : GetPxyTextLength();
}

int CQVSEditCtrl::OnGetText(int size, wchar_t* buffer) {
  if (buffer == nullptr || size <= 0) return 0;
  if (m_bPromptShown || m_pBuffer == nullptr) {
    *buffer = L'\0';
    return 0;
  }
  return m_pBuffer->CopyTextToBuffer(0, m_pBuffer->GetLineCount() - 1, buffer, size);
}

void CQVSEditCtrl::GetWholeText(CQVString* text) {
  if (text == nullptr) return;
  text->Clear();
  if (m_bPromptShown || m_pBuffer == nullptr) return;
  m_pBuffer->GetText(0, 0, -1, -1, text);
}

void CQVSEditCtrl::GetSelectedText(POINT start, POINT end, CQVString* text) {
  if (text == nullptr) return;
  text->Clear();
  if (m_bPromptShown || m_pBuffer == nullptr) return;
  m_pBuffer->GetText(start.y, start.x, end.y, end.x, text);
}

BOOL CQVSEditCtrl::IsReadOnly() {
  if (m_pBuffer == nullptr || m_pBuffer->IsReadOnly()) return TRUE;
  CQVSEdit* edit = GetEditElement();
  return edit != nullptr && edit->m_bReadOnly;
}

void CQVSEditCtrl::FilterNumber(CQVString* text) {
  if (text == nullptr || !IsNumber()) return;
  std::wstring kept;
  for (const wchar_t* p = text->GetString(); *p != L'\0'; ++p) {
    if (*p == L'+' || *p == L'-' || *p == L'.' || (*p >= L'0' && *p <= L'9')) kept += *p;
  }
  text->Assign(kept.c_str());
}

int CQVSEditCtrl::GetLineCount() {
  if (m_pBuffer == nullptr) return 1;
  return IsMultiLine() ? m_pBuffer->GetLineCount() : 1;
}

int CQVSEditCtrl::GetLineLength(int line) {
  return m_pBuffer != nullptr ? m_pBuffer->GetLineLength(line) : 0;
}

void CQVSEditCtrl::DeleteAll(BOOL notify) {
  if (m_pBuffer == nullptr) return;
  // A shown prompt is not the box's text: it leaves without an undo record
  // and without telling the parent.
  if (m_bPromptShown) {
    m_bPromptShown = FALSE;
    if (m_pBuffer->IsEmpty()) return;
    const int last = m_pBuffer->GetLineCount() - 1;
    m_pBuffer->DeleteTextRaw(this, 0, 0, last, m_pBuffer->GetLineLength(last), FALSE);
    return;
  }
  if (!m_pBuffer->IsEmpty()) {
    const int last = m_pBuffer->GetLineCount() - 1;
    m_pBuffer->DeleteText(this, 0, 0, last, m_pBuffer->GetLineLength(last), notify, QVS_EDIT_UNDO_DELETE);
  }
  m_bPromptShown = FALSE;
}

// --- the prompt ---

const CQVString& CQVSEditCtrl::GetPromptText() {
  CQVSEdit* edit = GetEditElement();
  const wchar_t* source = edit != nullptr ? edit->m_strPrompt.GetString() : L"";
  if (wcscmp(source, m_strPromptSource.GetString()) != 0) {
    m_strPromptSource.Assign(source);
    std::wstring expanded;
    for (const wchar_t* p = source; *p != L'\0'; ++p) {
      if (p[0] == L'\\' && p[1] == L'n') {
        expanded += L"\r\n";
        ++p;
      } else {
        expanded += *p;
      }
    }
    m_strPromptText.Assign(expanded.c_str());
  }
  return m_strPromptText;
}

// The prompt goes in and out with the buffer's raw operations: it is never
// part of the undo history, so undoing never brings it back as text.
void CQVSEditCtrl::ShowPromptIfEmpty() {
  if (m_bPromptShown || m_bFocused || m_pBuffer == nullptr || !m_pBuffer->IsEmpty() || !IsEditable()) return;
  const CQVString& prompt = GetPromptText();
  if (prompt.IsEmpty()) return;
  InsertAtStart(prompt.GetString(), FALSE, FALSE, nullptr);
  m_bPromptShown = TRUE;
}

void CQVSEditCtrl::UpdatePrompt() {
  if (!m_bPromptShown)
    ShowPromptIfEmpty();
  else if (m_bFocused)
    RemovePrompt();
}
