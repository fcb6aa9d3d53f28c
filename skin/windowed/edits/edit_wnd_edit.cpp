// Editing in the edit window: typed characters, the editing keys, deleting,
// replacing the selection, undo and redo.
//
// Every change tells the parent (EN_CHANGE) from inside the buffer, and a
// parent may destroy the window or set another text while it is told: after
// each change the control checks it is still alive before it goes on, and
// positions it stored are kept inside the text.
#include "platform/ui/input.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

bool ButtonIsDown(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

BOOL CQVSEditCtrl::IsAlive(UINT proxyId) {
  // A destroyed window's control may live on without its buffer.
  return QvsFindLivePxy(proxyId) == this && m_pBuffer != nullptr;
}

void CQVSEditCtrl::RemovePrompt() {
  if (m_bPromptShown) DeleteAll(FALSE);
}

BOOL CQVSEditCtrl::DeleteRange(POINT start, POINT end, int action) {
  if (m_pBuffer == nullptr || (start.x == end.x && start.y == end.y)) return FALSE;
  // The caret leaves the range first: the parent told of the change sees it where it stays.
  CollapseTo(start);
  return m_pBuffer->DeleteText(this, start.y, start.x, end.y, end.x, TRUE, action);
}

BOOL CQVSEditCtrl::InsertAtCaret(const wchar_t* text, int action) {
  if (m_pBuffer == nullptr) return FALSE;
  const UINT id = GetPxyId();
  int endLine = 0, endChar = 0;
  if (!m_pBuffer->InsertText(this, m_ptCaret.y, m_ptCaret.x, text, &endLine, &endChar, TRUE, action)) return FALSE;
  if (!IsAlive(id)) return FALSE;
  CollapseTo(POINT{endChar, endLine});
  return TRUE;
}

BOOL CQVSEditCtrl::DeleteSelection() {
  if (!HasSelection()) return FALSE;
  return DeleteRange(m_ptDrawSelStart, m_ptDrawSelEnd, QVS_EDIT_UNDO_DELETE_SELECTIONS);
}

void CQVSEditCtrl::ClearSelection() {
  if (!IsEditable()) return;
  const UINT id = GetPxyId();
  if (DeleteSelection() && IsAlive(id)) UpdatePrompt();
}

void CQVSEditCtrl::OnEditDelete() {
  if (m_pBuffer == nullptr) return;
  if (m_bPromptShown) {
    RemovePrompt();
    return;
  }
  POINT start = m_ptDrawSelStart, end = m_ptDrawSelEnd;
  if (!HasSelection()) {
    start = m_ptCaret;
    end = m_ptCaret.x < m_pBuffer->GetLineLength(m_ptCaret.y) ? POINT{m_ptCaret.x + 1, m_ptCaret.y}
                                                               : StartOfNextLine(m_ptCaret.y);
  }
  const UINT id = GetPxyId();
  if (!DeleteRange(start, end, QVS_EDIT_UNDO_DELETE) || !IsAlive(id)) return;
  // A single line scrolled to the left closes the gap the deletion left on the right.
  if (!IsMultiLine() && m_nFirstChar > 0) ScrollToTextEnd();
}

void CQVSEditCtrl::OnEditBackspace() {
  if (m_pBuffer == nullptr) return;
  if (HasSelection()) {
    OnEditDelete();
    return;
  }
  if (m_bPromptShown) {
    RemovePrompt();
    return;
  }
  POINT start = m_ptCaret;
  if (start.x > 0) {
    --start.x;
  } else if (start.y > 0) {
    --start.y;
    start.x = m_pBuffer->GetLineLength(start.y);
  } else {
    return;
  }
  const UINT id = GetPxyId();
  if (!DeleteRange(start, m_ptCaret, QVS_EDIT_UNDO_BACKSPACE) || !IsAlive(id)) return;
  if (!IsMultiLine() && m_nFirstChar > 0) {
    // Text hidden on the left comes back one character at a time.
    ScrollToChar(m_nFirstChar - 1);
    UpdateCaret();
  }
}

void CQVSEditCtrl::ReplaceSelection(const wchar_t* text) {
  if (m_pBuffer == nullptr || !HasSelection()) return;
  const UINT id = GetPxyId();
  RemovePrompt();
  if (!IsAlive(id)) return;
  DeleteSelection();
  if (!IsAlive(id)) return;
  CQVString filtered(text != nullptr ? text : L"");
  FilterNumber(&filtered);
  const POINT start = m_ptCaret;
  if (!InsertAtCaret(filtered.GetString(), QVS_EDIT_UNDO_REPLACE)) return;
  // The inserted text stays selected, the caret and the anchor at its end.
  SetSelection(start, m_ptCaret);
}

BOOL CQVSEditCtrl::OnPxyChar(WPARAM wParam, LPARAM, LRESULT* result) {
  // Typing waits while a mouse button is down: it would land in the middle of a mouse selection.
  if (ButtonIsDown(VK_LBUTTON) || ButtonIsDown(VK_RBUTTON)) return FALSE;
  if (m_pBuffer == nullptr) return FALSE;
  const UINT id = GetPxyId();
  const wchar_t ch = static_cast<wchar_t>(wParam);
  RemovePrompt();
  if (!IsAlive(id)) return TRUE;
  if (ch == L'\r') {
    if (!IsMultiLine() || !WantsReturn()) return FALSE;
    if (result != nullptr) *result = 0;
    m_pBuffer->BeginUndoGroup(FALSE);
    if (!IsReadOnly()) {
      DeleteSelection();
      if (IsAlive(id)) InsertAtCaret(L"\r\n", QVS_EDIT_UNDO_TYPING);
    }
    if (IsAlive(id)) m_pBuffer->FlushUndoGroup(this);
    return TRUE;
  }
  if (result != nullptr) *result = 0;
  if (ch < 32 || IsReadOnly()) return TRUE;
  // A number box keeps the characters the number filter keeps.
  const wchar_t typed[2] = {ch, L'\0'};
  CQVString text(typed);
  FilterNumber(&text);
  if (text.IsEmpty()) return TRUE;
  // Consecutive characters make one undo step; a space starts the next one.
  m_pBuffer->BeginUndoGroup(ch != L' ');
  DeleteSelection();
  if (!IsAlive(id)) return TRUE;
  InsertAtCaret(text.GetString(), QVS_EDIT_UNDO_TYPING);
  if (IsAlive(id)) m_pBuffer->FlushUndoGroup(this);
  return TRUE;
}

BOOL CQVSEditCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT* result) {
  const BOOL shift = KeyIsDown(VK_SHIFT);
  const BOOL control = KeyIsDown(VK_CONTROL);
  switch (wParam) {
    case VK_BACK:
      if (IsEditable()) OnEditBackspace();
      break;
    case VK_LEFT: MoveLeft(shift); break;
    case VK_RIGHT: MoveRight(shift); break;
    case VK_UP: MoveUp(shift); break;
    case VK_DOWN: MoveDown(shift); break;
    case VK_DELETE:
      if (IsEditable()) OnEditDelete();
      break;
    case VK_RETURN:
      // The line break itself comes with WM_CHAR; a box without one tells its parent.
      if (!IsMultiLine() || !WantsReturn()) SendCommandNotify(QVS_EN_RETURN);
      break;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
      if (!control) return FALSE;
      RunEditCommand(static_cast<wchar_t>(wParam));
      break;
    default: return FALSE;
  }
  if (result != nullptr) *result = 0;
  return TRUE;
}

void CQVSEditCtrl::RunEditCommand(wchar_t key) {
  switch (key) {
    case L'A': SelectAll(); break;
    case L'C': Copy(); break;
    case L'V':
      if (IsEditable()) Paste();
      break;
    case L'X':
      if (CanCut()) Cut();
      break;
    case L'Y':
      if (CanRedo()) Redo();
      break;
    case L'Z':
      if (CanUndo()) Undo();
      break;
    default: break;
  }
}

BOOL CQVSEditCtrl::CanUndo() { return m_pBuffer != nullptr && !IsReadOnly() && m_pBuffer->CanUndo(); }

BOOL CQVSEditCtrl::CanRedo() { return m_pBuffer != nullptr && !IsReadOnly() && m_pBuffer->CanRedo(); }

void CQVSEditCtrl::Undo() { StepHistory(FALSE); }

void CQVSEditCtrl::Redo() { StepHistory(TRUE); }

void CQVSEditCtrl::StepHistory(BOOL forward) {
  if (m_pBuffer == nullptr) return;
  const UINT id = GetPxyId();
  // The history knows the user's text, not the prompt shown in its place.
  RemovePrompt();
  POINT position{};
  const BOOL done = forward ? m_pBuffer->Redo(&position) : m_pBuffer->Undo(&position);
  if (!IsAlive(id)) return;
  if (done) CollapseTo(position);
  UpdatePrompt();
}
