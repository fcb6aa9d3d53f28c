// The application's printer setup: Print Setup, the print dialog and the
// default printer's blocks that direct printing and preview use.
#include "platform/afx/win/app.h"
#include "platform/afx/win/dc.h"
#include "platform/afx/win/print_dialog.h"
#include "platform/print/printer_dc.h"

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld) {
  if (bFreeOld) {
    if (m_hDevNames != nullptr && m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
    if (m_hDevMode != nullptr && m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
  }
  m_hDevNames = hDevNames;
  m_hDevMode = hDevMode;
}

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
  if (m_hDevNames != nullptr && !bForceDefaults) return;
  CPrintDialog dialog(FALSE);
  if (dialog.GetDefaults()) SelectPrinter(dialog.m_pd.hDevNames, dialog.m_pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pPrintDlg) {
  UpdatePrinterSelection(FALSE);
  if (pPrintDlg == nullptr || m_hDevNames == nullptr) return FALSE;
  pPrintDlg->hDevNames = m_hDevNames;
  pPrintDlg->hDevMode = m_hDevMode;
  return TRUE;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
  CPrintDialog dialog(FALSE);
  if (!GetPrinterDeviceDefaults(&dialog.m_pd)) return FALSE;
  HDC hDC = dialog.CreatePrinterDC();
  // The blocks stay the application's; only the DC goes to the caller.
  dialog.m_pd.hDC = nullptr;
  return hDC != nullptr && dc.Attach(hDC);
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD) {
  UpdatePrinterSelection(FALSE);
  pPD->m_pd.hDevMode = m_hDevMode;
  pPD->m_pd.hDevNames = m_hDevNames;
  const INT_PTR result = pPD->DoModal();
  // On OK the dialog resized the blocks in place or made them; take them either way.
  SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode);
  return result;
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dialog(TRUE);
  DoPrintDialog(&dialog);
}
