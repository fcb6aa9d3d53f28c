// The edit window's messages, its dialog code and its focus.
#include <algorithm>
#include <cstring>

#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/edit.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

// The messages the edit leaves to the default window procedure.
bool IsIgnoredEditMessage(UINT message) {
  // ProcessMessage asks this before its own switch, so a message listed here gets FALSE and never
  // reaches a case there.
  switch (message) {
    case EM_GETSEL:
    case EM_GETRECT:
    case EM_SETRECT:
    case EM_SETRECTNP:
    case EM_LINESCROLL:
    case EM_LINEINDEX:
    case EM_GETHANDLE:
    case EM_LINELENGTH:
    case EM_LIMITTEXT:
    case EM_FMTLINES:
    case EM_LINEFROMCHAR:
    case EM_SETTABSTOPS:
    case EM_SETPASSWORDCHAR:
    case EM_EMPTYUNDOBUFFER:
    case EM_GETFIRSTVISIBLELINE:
    case EM_GETPASSWORDCHAR:
    case EM_GETLIMITTEXT:
    case EM_POSFROMCHAR: return true;
    default: return false;
  }
}

}  // namespace

// TRUE means the message was answered and *result holds the answer; FALSE leaves it to the default
// window procedure.
BOOL CQVSEditCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT scratch = 0;
  if (result == nullptr) result = &scratch;
  *result = 0;
  if (IsIgnoredEditMessage(message)) return FALSE;
  switch (message) {
    case WM_GETTEXT:
      *result = OnGetText(static_cast<int>(wParam), reinterpret_cast<wchar_t*>(lParam));
      return TRUE;
    case WM_GETTEXTLENGTH: *result = OnGetTextLength(); return TRUE;
    case WM_CUT: Cut(); return TRUE;
    case WM_COPY: Copy(); return TRUE;
    case WM_PASTE: Paste(); return TRUE;
    case WM_CLEAR: ClearSelection(); return TRUE;
    case EM_SETSEL: {
      const auto start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      // Only a range covering the whole text is acted on here. With five characters, 0 to -1 and 0
      // to 5 both call SelectAll, while 0 to 3 does not; FALSE is returned either way.
      if (start == 0 && (end < 0 || end == GetPxyTextLength())) SelectAll();
      return FALSE;
    }
    case EM_GETMODIFY: *result = m_pBuffer != nullptr ? m_pBuffer->IsModified() : 0; return TRUE;
    case EM_SETMODIFY:
      if (m_pBuffer != nullptr) m_pBuffer->SetModified(static_cast<BOOL>(wParam));
      return TRUE;
    case EM_GETLINECOUNT: *result = GetLineCount(); return TRUE;
    case EM_REPLACESEL: ReplaceSelection(reinterpret_cast<const wchar_t*>(lParam)); return TRUE;
    case EM_GETLINE:
      *result = OnGetLine(static_cast<int>(wParam), reinterpret_cast<wchar_t*>(lParam));
      return TRUE;
    case EM_CANUNDO: *result = CanUndo(); return TRUE;
    case EM_UNDO:
      if (CanUndo()) Undo();
      return TRUE;
    case EM_SETREADONLY:
      // The flag is kept on the edit element, where IsReadOnly reads it next to the buffer's own
      // state; without an element the message changes nothing and still counts as handled.
      if (CQVSEdit* edit = GetEditElement()) edit->m_bReadOnly = wParam != 0;
      return TRUE;
    case EM_SETMARGINS:
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSEditCtrl::ProcessMessage", __LINE__,
                     L"EM_SETMARGINS: flag=%08x,left=%u,right=%u\n", static_cast<unsigned>(wParam),
                     static_cast<unsigned>(LOWORD(lParam)), static_cast<unsigned>(HIWORD(lParam)));
      // The low word is the left margin and the high word the right: 0x00080004 gives 4 and 8.
      SetMargins(LOWORD(lParam), HIWORD(lParam), static_cast<DWORD>(wParam));
      return TRUE;
    default: return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  }
}

int CQVSEditCtrl::OnGetLine(int line, wchar_t* buffer) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSEditCtrl::ProcessMessage", __LINE__,
                 L"EM_GETLINE: line=%d,pszBuf=%p\n", line, static_cast<void*>(buffer));
  if (buffer == nullptr || m_pBuffer == nullptr || line < 0 || line >= m_pBuffer->GetLineCount()) return 0;
  // The caller puts its buffer's capacity in the first word. The copy is not
  // zero-terminated: room for the terminator is added and taken off again.
  WORD word = 0;
  // The capacity must be read before the copy below, which overwrites that first word with text.
  std::memcpy(&word, buffer, sizeof word);
  const int capacity = word;
  if (capacity <= 0) return 0;
  const int length = std::min(capacity, m_pBuffer->GetLineLength(line));
  const wchar_t* chars = m_pBuffer->GetLineChars(line);
  std::copy(chars, chars + length, buffer);
  return length;
}

BOOL CQVSEditCtrl::OnSetText(WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
  SetText(reinterpret_cast<const wchar_t*>(lParam), FALSE);
  if (result != nullptr) *result = 0;
  return TRUE;
}

int CQVSEditCtrl::OnPxyGetDlgCode(UINT* code) {
  if (code == nullptr) return 0;
  *code = DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
  // Asking for all keys keeps the dialog manager from using Enter for its default button, so it is
  // done only where Return belongs to the text.
  if (IsMultiLine() && WantsReturn()) *code |= DLGC_WANTALLKEYS;
  return 1;
}

void CQVSEditCtrl::OnPxySetFocus(HWND /*oldWindow*/, CQVSWndPxy* /*oldControl*/) {
  // Set before the notification: if an EN_SETFOCUS handler empties the text, ShowPromptIfEmpty
  // already sees the focus and does not insert the prompt.
  m_bFocused = TRUE;
  // A password box takes its characters from the keys, as the window layer's
  // own password edit does: an input method would hold them back (or compose
  // them) instead of letting each key show its mask at once.
  if (HWND hwnd = GetHwnd()) {
    if (IsPassword())
      ::SetPropW(hwnd, L"PelkNoTextInput", reinterpret_cast<HANDLE>(1));
    else
      ::RemovePropW(hwnd, L"PelkNoTextInput");
  }
  SendCommandNotify(EN_SETFOCUS);
  InvalidateLines(m_ptDrawSelStart.y, m_ptDrawSelEnd.y);
  UpdateCaret();
  RemovePrompt();
}

void CQVSEditCtrl::OnPxyKillFocus(HWND /*newWindow*/, CQVSWndPxy* /*newControl*/) {
  // Must be cleared before ShowPromptIfEmpty at the end, which returns at once while the box
  // counts as focused.
  m_bFocused = FALSE;
  SendCommandNotify(EN_KILLFOCUS);
  UpdateCaret();
  InvalidateLines(m_ptDrawSelStart.y, m_ptDrawSelEnd.y);
  if (m_bMouseSelecting) EndMouseSelection();
  ShowPromptIfEmpty();
}
