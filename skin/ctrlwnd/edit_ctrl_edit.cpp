// Editing in the edit window: typed characters, the editing keys, deleting,
// replacing the selection, undo and redo.
#include "skin/ctrlwnd/edit_ctrl.h"

BOOL CQVSEditCtrl::OnPxyChar(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSEditCtrl::OnPxyKeyDown(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSEditCtrl::DeleteSelection() { return FALSE; }
void CQVSEditCtrl::OnEditDelete() {}
void CQVSEditCtrl::OnEditBackspace() {}
void CQVSEditCtrl::ReplaceSelection(const wchar_t*) {}
BOOL CQVSEditCtrl::CanUndo() { return FALSE; }
BOOL CQVSEditCtrl::CanRedo() { return FALSE; }
void CQVSEditCtrl::Undo() {}
void CQVSEditCtrl::Redo() {}
