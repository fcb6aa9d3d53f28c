// The view's printing and preview: the file's pages, its printer made the
// application's printer (always direct then), the paper of the file on a
// direct run's device mode, and page n drawn as the document's n-th strip.
#include <algorithm>
#include <vector>

#include "platform/afx/win/app.h"
#include "platform/afx/win/print_info.h"
#include "platform/print/printer_dc.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_setup.h"
#include "printing/printer/printer_view.h"

namespace {

// A DC of the setup's printer with a copy of its device mode given the paper.
HDC PrinterDCWithPaper(HGLOBAL hDevNames, HGLOBAL hDevMode, const PrinterPaper& paper) {
  const auto* names = static_cast<const WCHAR*>(GlobalLock(hDevNames));
  const auto* head = reinterpret_cast<const DEVNAMES*>(names);
  const CString driver(names + head->wDriverOffset), device(names + head->wDeviceOffset),
      port(names + head->wOutputOffset);
  GlobalUnlock(hDevNames);
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(hDevMode));
  std::vector<BYTE> copy(reinterpret_cast<const BYTE*>(mode),
                         reinterpret_cast<const BYTE*>(mode) + mode->dmSize + mode->dmDriverExtra);
  GlobalUnlock(hDevMode);
  auto* copied = reinterpret_cast<DEVMODEW*>(copy.data());
  PelkApplyPaper(copied, paper);
  return CreateDCW(driver, device, port, copied);
}

}  // namespace

BOOL CPelkPrinterView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(std::max(1, m_layout.GetPageCount()));
  CWinApp* app = AfxGetApp();
  BOOL bSelected = FALSE;
  const CString printer = m_layout.GetPrinterName();
  if (!printer.IsEmpty() && app != nullptr) {
    CPrinterSetup setup;
    if (PelkCustomPrinter(printer, m_layout.GetPaper(), setup)) {
      HGLOBAL hDevMode = nullptr, hDevNames = nullptr;
      setup.Detach(hDevMode, hDevNames);
      app->SelectPrinter(hDevNames, hDevMode);
      bSelected = TRUE;
    } else {
      PRINTER_LOG('w', L"CPelkPrinterView", "CPelkPrinterView::OnPreparePrinting",
                  L"printer not found, using the printer setup:printer=%s", printer.GetString());
    }
    // A file that names its printer never asks.
    pInfo->m_bDirect = TRUE;
  }
  // Direct runs and the preview print on the file's paper (a named printer's setup has it already).
  if ((pInfo->m_bDirect || pInfo->m_bPreview) && !bSelected && app != nullptr &&
      pInfo->m_pPD->m_pd.hDC == nullptr) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof(pd);
    if (app->GetPrinterDeviceDefaults(&pd) && pd.hDevMode != nullptr && pd.hDevNames != nullptr)
      pInfo->m_pPD->m_pd.hDC = PrinterDCWithPaper(pd.hDevNames, pd.hDevMode, m_layout.GetPaper());
  }
  return DoPreparePrinting(pInfo);
}

void CPelkPrinterView::OnPreparePrintDC(CDC* pDC, CPrintInfo* pInfo) {
  CView::OnPrepareDC(pDC, pInfo);
  m_layout.OnPrepareDC(pDC, pInfo != nullptr ? pInfo->m_nCurPage : 1);
}

void CPelkPrinterView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  m_layout.OnPrint(pDC);
  // The printer's pass may lay the document out taller than the screen's: a
  // run of every page goes on to the pages it needs.
  if (pInfo != nullptr && !pInfo->m_pPD->PrintRange() &&
      static_cast<UINT>(m_layout.GetPrintPageCount()) > pInfo->GetMaxPage())
    pInfo->SetMaxPage(static_cast<UINT>(m_layout.GetPrintPageCount()));
}
