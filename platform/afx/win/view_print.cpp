// The print path of views: preparing the printer, the job's page loop and
// the File Print and Print Preview commands.
#include <algorithm>

#include "platform/afx/win/app.h"
#include "platform/afx/win/document.h"
#include "platform/afx/win/document_commands.h"
#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/preview_view.h"
#include "platform/afx/win/print_info.h"
#include "platform/afx/win/view.h"
#include "platform/print/printer_dc.h"

namespace {

constexpr wchar_t kPrintFailed[] = L"打印失败。";

// The job's title: the document's, else the program's.
CString JobTitle(CView* view) {
  CDocument* doc = view->GetDocument();
  if (doc != nullptr && !doc->GetTitle().IsEmpty()) return doc->GetTitle();
  return CString(AfxGetAppName());
}

// The printable area of the page in the DC's logical units.
CRect DrawRect(CDC* dc) {
  POINT corners[2] = {{0, 0}, {dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)}};
  dc->DPtoLP(corners, 2);
  return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

// The pages of one copy; false when the print system refused a page. Stops
// where the view clears m_bContinuePrinting; the last page is read again on
// each turn, so a view that learns its length while printing gets its pages.
bool PrintPages(CView* view, CDC* dc, CPrintInfo* info, bool* printedAny) {
  for (UINT page = info->GetFromPage(); page <= info->GetToPage(); ++page) {
    info->m_nCurPage = page;
    info->m_bContinuePrinting = TRUE;
    view->OnPrepareDC(dc, info);
    if (!info->m_bContinuePrinting) break;
    if (StartPage(dc->m_hDC) <= 0) return false;
    // The page's own origin and mapping, as OnPrepareDC left them, for every page.
    const int saved = dc->SaveDC();
    info->m_rectDraw = DrawRect(dc);
    view->OnPrint(dc, info);
    dc->RestoreDC(saved);
    if (EndPage(dc->m_hDC) <= 0) return false;
    *printedAny = true;
  }
  return true;
}

}  // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView*) {
  if (CFrameWnd* frame = GetParentFrame()) {
    frame->SetActiveView(this, FALSE);
    OnActivateView(TRUE, this, this);
  }
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CWinApp* app = AfxGetApp();
  PRINTDLGW& pd = pInfo->m_pPD->m_pd;
  if (pInfo->m_bPreview || pInfo->m_bDirect) {
    if (pd.hDC == nullptr) {
      if (app == nullptr || !app->GetPrinterDeviceDefaults(&pd)) {
        pInfo->m_dwPrepareError = PDERR_NODEVICES;
        return FALSE;
      }
      if (pInfo->m_bPreview) {
        // Preview only measures: an information context makes no job.
        const CString device = pInfo->m_pPD->GetDeviceName();
        const auto* mode =
            pd.hDevMode != nullptr ? static_cast<const DEVMODEW*>(::GlobalLock(pd.hDevMode)) : nullptr;
        pd.hDC = ::CreateICW(pInfo->m_pPD->GetDriverName(), device, pInfo->m_pPD->GetPortName(), mode);
        if (pd.hDevMode != nullptr) ::GlobalUnlock(pd.hDevMode);
      } else {
        pInfo->m_pPD->CreatePrinterDC();
      }
      if (pd.hDC == nullptr) {
        pInfo->m_dwPrepareError = PDERR_CREATEICFAILURE;
        return FALSE;
      }
    }
  } else {
    pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pd.hDC != nullptr) {
      ::DeleteDC(pd.hDC);
      pd.hDC = nullptr;
    }
    pd.Flags |= PD_RETURNDC;
    pd.hwndOwner = m_hWnd != nullptr ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    if (app == nullptr) return FALSE;
    if (app->DoPrintDialog(pInfo->m_pPD) != IDOK) {
      pInfo->m_dwPrepareError = ::CommDlgExtendedError();
      return FALSE;
    }
    if (pd.hDC == nullptr) {
      pInfo->m_dwPrepareError = PDERR_CREATEICFAILURE;
      return FALSE;
    }
  }
  // Every page unless a range was chosen.
  if ((pd.Flags & PD_PAGENUMS) == 0) {
    pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
  }
  return TRUE;
}

int CView::DoFilePrint(BOOL bDirect) {
  CPrintInfo info;
  info.m_bDirect = bDirect;
  // A cancel is no failure; a printer that cannot be had is.
  if (!OnPreparePrinting(&info)) return info.m_dwPrepareError != 0 ? IDABORT : IDCANCEL;
  HDC hDC = info.m_pPD->m_pd.hDC;
  if (hDC == nullptr) return IDABORT;

  CDC dc;
  dc.Attach(hDC);
  dc.m_bPrinting = TRUE;
  OnBeginPrinting(&dc, &info);

  const CString title = JobTitle(this);
  DOCINFOW docInfo{};
  docInfo.cbSize = sizeof(docInfo);
  docInfo.lpszDocName = title;
  info.m_nJobNumber = ::StartDocW(hDC, &docInfo);
  bool ok = info.m_nJobNumber > 0;
  bool printedAny = false;
  if (ok) {
    // Copies the printer does not make itself (nCopies without the device mode's).
    const int copies = std::max<int>(1, info.m_pPD->m_pd.nCopies);
    for (int copy = 0; ok && copy < copies; ++copy) ok = PrintPages(this, &dc, &info, &printedAny);
    // A job without a page would print a blank sheet, or nothing and say it did.
    if (ok && !printedAny) ok = false;
    if (ok)
      ok = ::EndDoc(hDC) > 0;
    else
      ::AbortDoc(hDC);
  }
  OnEndPrinting(&dc, &info);
  dc.Detach();  // the DC goes with info
  return ok ? IDOK : IDABORT;
}

void CView::OnFilePrint() {
  const MSG* msg = GetCurrentMessage();
  const BOOL direct =
      msg != nullptr && msg->message == WM_COMMAND && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT;
  if (DoFilePrint(direct) == IDABORT) AfxMessageBox(kPrintFailed, MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview() {
  // The state lives until the preview closes, which deletes it.
  auto* state = new CPrintPreviewState;
  if (!DoPrintPreview(0, this, nullptr, state)) {
    delete state;
    AfxMessageBox(kPrintFailed, MB_OK | MB_ICONEXCLAMATION);
  }
}
