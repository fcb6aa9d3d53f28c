// The window data's message dispatch and handlers. (Skeleton.)
#include "skin/window/wnd_data.h"

BOOL CQVSWndData::ProcessMessage(UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return FALSE;
}
BOOL CQVSWndData::GetCtlColorMessage(UINT* message) {
  if (message) *message = 0;
  return FALSE;
}
BOOL CQVSWndData::OnCaptureChanged(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnEraseBkgnd(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnHScroll(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnKeyDown(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnKillFocus(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnLButtonDown(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnLButtonUp(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnLButtonDblClk(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnMButton(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnMouseMove(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnMouseWheel(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnMouseLeave(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcCalcSize(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcHitTest(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcMouseEvent(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcPaint(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnPaint(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnCtlColor(CQVSWndData*, UINT, HDC, HWND, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSize(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSetCursor(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSetFocus(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSetText(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnShowWindow(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnStyleChanged(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSysCommand(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnVScroll(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnWindowPosChanging(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnWindowPosChanged(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnOtherMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::NcCalcSizeBySkin(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcLButtonDown(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcLButtonUp(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcMouseMove(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnNcActivate(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnSetFont(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnTimer(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CQVSWndData::OnCtlColorMsg(UINT, HDC, HWND, LRESULT*) { return FALSE; }
