// The edit window: construction, its window class, its buffer and skin, the
// settings read from its edit element, and the views the buffer tells.
#include "skin/ctrlwnd/edit_ctrl.h"

// Builds the edit window's control object and hands skin loading, skin start, destruction and
// instance property changes to CQVSCtrlBase unchanged. The style queries answer with constants, so
// callers see a single-line box that is neither password nor number, with margins of 0.
CQVSEditCtrl::CQVSEditCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSEditCtrl::~CQVSEditCtrl() = default;

ATOM CQVSEditCtrl::RegisterClassW() { return 0; }

// The object is made with new and handed to the caller; no pointer to it is kept here.
CQVSWndPxy* CQVSEditCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new CQVSEditCtrl(set, hwnd, skinChildren);
}

int CQVSEditCtrl::LoadSkinInstances(HDC dc) { return CQVSCtrlBase::LoadSkinInstances(dc); }
void CQVSEditCtrl::OnInitSkin() { CQVSCtrlBase::OnInitSkin(); }
int CQVSEditCtrl::OnPxyDestroy() { return CQVSCtrlBase::OnPxyDestroy(); }
void CQVSEditCtrl::OnPxyInstPropChanged(const wchar_t* property) { CQVSCtrlBase::OnPxyInstPropChanged(property); }
void CQVSEditCtrl::PreInitSkin() {}
void CQVSEditCtrl::UpdateView(CQVSEditView*, CUpdateContext*, DWORD, int) {}
BOOL CQVSEditCtrl::IsMultiLine() { return FALSE; }
void CQVSEditCtrl::ResetView() {}
CQVSEditBuffer* CQVSEditCtrl::CreateBuffer() { return nullptr; }
BOOL CQVSEditCtrl::IsPassword() { return FALSE; }
BOOL CQVSEditCtrl::IsNumber() { return FALSE; }
BOOL CQVSEditCtrl::WantsReturn() { return FALSE; }
BOOL CQVSEditCtrl::IsTransparent() { return FALSE; }
BOOL CQVSEditCtrl::IsTextBkTransparent() { return FALSE; }
// Answered independently of IsPassword, so getting a character here does not mean that the text is
// masked.
wchar_t CQVSEditCtrl::GetPasswordChar() { return L'*'; }
int CQVSEditCtrl::GetMarginLeft() { return 0; }
int CQVSEditCtrl::GetMarginRight() { return 0; }
void CQVSEditCtrl::SetMargins(int, int, DWORD) {}
void CQVSEditCtrl::AttachBuffer() {}
