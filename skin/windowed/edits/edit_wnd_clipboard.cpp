// The edit window's clipboard text and its edit commands (the "edit" popup
// menu's among them).
//
// Text goes to and comes from the clipboard as Unicode text, so that no
// character is lost on the way. A password box gives nothing to the
// clipboard: neither Copy nor Cut puts its clear text there.
#include <string>

#include "platform/ui/controls/clipboard.h"
#include "skin/instances/pxy_records.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

// The platform's standard edit command ids.
constexpr UINT kEditClear = 0xE120;
constexpr UINT kEditCopy = 0xE122;
constexpr UINT kEditCut = 0xE123;
constexpr UINT kEditPaste = 0xE125;
constexpr UINT kEditSelectAll = 0xE12A;
constexpr UINT kEditUndo = 0xE12B;
constexpr UINT kEditRedo = 0xE12C;

}  // namespace

BOOL CQVSEditCtrl::PutToClipboard(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return FALSE;
  return ui::SetClipboardText(m_hWnd, std::wstring(text)) ? TRUE : FALSE;
}

BOOL CQVSEditCtrl::GetFromClipboard(CQVString* text) {
  if (text == nullptr) return FALSE;
  std::wstring read;
  if (!ui::GetClipboardText(m_hWnd, &read)) return FALSE;
  text->Assign(read.c_str());
  return TRUE;
}

BOOL CQVSEditCtrl::CanPaste() { return ::IsClipboardFormatAvailable(CF_UNICODETEXT); }

BOOL CQVSEditCtrl::CanCopy() { return HasSelection() && !m_bPromptShown && !IsPassword(); }

BOOL CQVSEditCtrl::CanCut() { return IsEditable() && CanCopy(); }

BOOL CQVSEditCtrl::PutSelectionToClipboard() {
  CQVString text;
  GetSelectedText(m_ptDrawSelStart, m_ptDrawSelEnd, &text);
  return PutToClipboard(text.GetString());
}

void CQVSEditCtrl::Copy() {
  if (!CanCopy()) return;
  PutSelectionToClipboard();
  SetPanelFocus();
}

void CQVSEditCtrl::Cut() {
  // The text leaves the box only once the clipboard holds it.
  if (!CanCut() || !PutSelectionToClipboard()) return;
  const UINT id = GetPxyId();
  if (!DeleteRange(m_ptDrawSelStart, m_ptDrawSelEnd, QVS_EDIT_UNDO_CUT) || !IsAlive(id)) return;
  SetPanelFocus();
  if (IsAlive(id)) UpdatePrompt();
}

void CQVSEditCtrl::Paste() {
  if (m_pBuffer == nullptr || !IsEditable()) return;
  CQVString text;
  if (!GetFromClipboard(&text)) return;
  // A number box takes pasted text through the filter typed text passes.
  FilterNumber(&text);
  if (text.IsEmpty()) return;
  const UINT id = GetPxyId();
  m_pBuffer->BeginUndoGroup(FALSE);
  RemovePrompt();
  if (IsAlive(id)) DeleteSelection();
  if (IsAlive(id)) InsertAtCaret(text.GetString(), QVS_EDIT_UNDO_PASTE);
  if (IsAlive(id)) m_pBuffer->FlushUndoGroup(this);
}

int CQVSEditCtrl::OnPxyCommand(UINT id, UINT code, HWND control) {
  if (code > 1) return CQVSCtrlBase::OnPxyCommand(id, code, control);
  switch (id) {
    case kEditClear: ClearSelection(); return 1;
    case kEditCopy: Copy(); return 1;
    case kEditCut: RunEditCommand(L'X'); return 1;
    case kEditPaste: RunEditCommand(L'V'); return 1;
    case kEditSelectAll: SelectAll(); return 1;
    case kEditUndo: RunEditCommand(L'Z'); return 1;
    case kEditRedo: RunEditCommand(L'Y'); return 1;
    default: return CQVSCtrlBase::OnPxyCommand(id, code, control);
  }
}

BOOL CQVSEditCtrl::EditCommandState(UINT id, BOOL* enabled) {
  switch (id) {
    case kEditCopy: *enabled = CanCopy(); return TRUE;
    case kEditCut: *enabled = CanCut(); return TRUE;
    case kEditPaste: *enabled = IsEditable(); return TRUE;
    case kEditSelectAll: *enabled = TRUE; return TRUE;
    case kEditUndo: *enabled = CanUndo(); return TRUE;
    default: return FALSE;
  }
}

int CQVSEditCtrl::QueryCmdUI(tagQVSCMDUI* record) {
  BOOL enabled = FALSE;
  if (record == nullptr || !EditCommandState(record->nID, &enabled)) return 0;
  record->dwFlags = enabled ? record->dwFlags & ~DWORD{0x1} : record->dwFlags | 0x1;
  return 1;
}

void CQVSEditCtrl::OnPxyUpdateCmdUI(tagQVSCMDUI* record) {
  if (QueryCmdUI(record) == 0) CQVSCtrlBase::OnPxyUpdateCmdUI(record);
}
