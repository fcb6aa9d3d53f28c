// The edit window's text: setting and reading it, the number filter, the
// prompt shown in an empty box.
#include "skin/ctrlwnd/edit_ctrl.h"

int CQVSEditCtrl::GetPxyTextLength() { return 0; }
void CQVSEditCtrl::SetText(const wchar_t*, BOOL) {}
int CQVSEditCtrl::OnGetTextLength() { return 0; }
int CQVSEditCtrl::OnGetText(int, wchar_t*) { return 0; }
void CQVSEditCtrl::GetWholeText(CQVString*) {}
void CQVSEditCtrl::GetSelectedText(POINT, POINT, CQVString*) {}
BOOL CQVSEditCtrl::IsReadOnly() { return TRUE; }
void CQVSEditCtrl::FilterNumber(CQVString*) {}
int CQVSEditCtrl::GetLineCount() { return 1; }
int CQVSEditCtrl::GetLineLength(int) { return 0; }
void CQVSEditCtrl::DeleteAll(BOOL) {}
void CQVSEditCtrl::UpdatePrompt() {}
const CQVString& CQVSEditCtrl::GetPromptText() { return m_strPromptText; }
