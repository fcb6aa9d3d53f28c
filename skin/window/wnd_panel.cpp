// The window panel: subclassing, the control object, windowless controls,
// capture, drawing, radio groups, tooltips and message routing. (Skeleton.)
#include "skin/window/wnd_panel.h"

#include "skin/model/skin_types.h"
#include "skin/window/wndless.h"

UINT QvsWndlessTimerBase(UINT ordinal) { return 2457 + (ordinal << 16); }

LRESULT CALLBACK QVSWndProc(HWND, UINT, WPARAM, LPARAM) { return -1; }

CQVSWndPanel::CQVSWndPanel(HWND hwnd, CQVSSet* set) : m_pSet(set), m_hCreatedFor(hwnd) {}
CQVSWndPanel::~CQVSWndPanel() { OnDelete(); }
int CQVSWndPanel::UpdateCmdUI(BOOL) { return 0; }
BOOL CQVSWndPanel::InstallWndProc(HWND) { return FALSE; }
BOOL CQVSWndPanel::UninstallWndProc() { return FALSE; }
int CQVSWndPanel::SkinWindow(HWND, const wchar_t*, int, CQVSObject*, BOOL, int, CQVSWndPxy** control) {
  if (control) *control = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndPanel::SkinWindow(HWND, CQVSWndPxy*, int, CQVSObject*) { return QVS_E_NOTSUPPORTED; }
int CQVSWndPanel::UnskinWindow(BOOL) { return QVS_OK; }
int CQVSWndPanel::AddWndless(HWND, CQVSWndless*) { return QVS_E_SUBCLASSFAILED; }
int CQVSWndPanel::DeleteWndless(CQVSWndless*) { return QVS_OK; }
int CQVSWndPanel::DeleteAllWndless() { return QVS_OK; }
void CQVSWndPanel::OnDelete() {}
CQVSWndless* CQVSWndPanel::FindWndlessByName(const wchar_t*, BOOL) { return nullptr; }
CQVSWndPxy* CQVSWndPanel::FindChildPxy(const wchar_t*, UINT) { return nullptr; }
CQVSWndless* CQVSWndPanel::HitTestWndless(int, int) { return nullptr; }
CQVSWndPxy* CQVSWndPanel::HitTestScreen(int, int) { return m_pCtrl; }
int CQVSWndPanel::SetWndlessPos(CQVSWndless*, CQVSWndless*, int, int, int, int, UINT) { return QVS_OK; }
int CQVSWndPanel::SetWndlessPos(CQVSWndless*, HWND, int, int, int, int, UINT) { return QVS_OK; }
void CQVSWndPanel::SetCaptureCtrl(CQVSWndPxy* proxy) { m_pCapture = proxy; }
void CQVSWndPanel::ReleaseCapture(CQVSWndPxy*) {}
int CQVSWndPanel::DrawClient(HDC) { return QVS_OK; }
void CQVSWndPanel::Recolour() {}
void CQVSWndPanel::PresentWndless(const RECT*) {}
void CQVSWndPanel::CheckMemoryDC() {}
int CQVSWndPanel::CreateMemoryDC() { return 0; }
void CQVSWndPanel::FreeMemoryDC() {}
void CQVSWndPanel::ResetMemoryDC() {}
void CQVSWndPanel::UncheckRadioGroup(CQVSWndless*) {}
BOOL CALLBACK CQVSWndPanel::UncheckRadioWndProc(HWND, LPARAM) { return TRUE; }
void CQVSWndPanel::ShowTooltip(CQVSDrawElementInst*, const wchar_t*) {}
void CQVSWndPanel::UpdateTooltip(CQVSDrawElementInst*, const wchar_t*) {}
void CQVSWndPanel::RemoveTooltip(CQVSDrawElementInst*) {}
BOOL CQVSWndPanel::ProcessMessage(UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return FALSE;
}
LRESULT CQVSWndPanel::CallWndProc(UINT, WPARAM, LPARAM) { return 0; }
int CQVSWndPanel::GetCtrlType() { return m_nCtrlType; }
BOOL CQVSWndPanel::OwnsProxy(CQVSWndPxy* proxy) { return proxy != nullptr && proxy == m_pCtrl; }
void CQVSWndPanel::ForgetProxy(CQVSWndPxy*) {}
void CQVSWndPanel::CreateTooltipWnd() {}
void CQVSWndPanel::DestroyTooltipWnd() {}
BOOL CQVSWndPanel::ProcessMouseMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
