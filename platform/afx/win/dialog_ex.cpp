/*
 * Paints the dialog and its static controls with one solid brush; while that brush is null,
 * CDialog's own painting applies.
 */
#include "platform/afx/win/dialog_ex.h"

#include "platform/afx/win/dc.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint) {
  m_brBkgr.DeleteObject();
  if (color != CLR_NONE) m_brBkgr.CreateSolidBrush(color);
  if (bRepaint && m_hWnd != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC) {
  if (m_brBkgr.GetSafeHandle() == nullptr || pDC == nullptr) return CDialog::OnEraseBkgnd(pDC);
  CRect client;
  GetClientRect(&client);
  pDC->FillRect(&client, &m_brBkgr);
  return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (m_brBkgr.GetSafeHandle() != nullptr && (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC)) {
    // Without this, text would be drawn on a box of the device context's background colour.
    if (nCtlColor == CTLCOLOR_STATIC && pDC != nullptr) pDC->SetBkMode(TRANSPARENT);
    // The brush stays owned by m_brBkgr, so the receiver must not delete it.
    return static_cast<HBRUSH>(m_brBkgr.GetSafeHandle());
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
