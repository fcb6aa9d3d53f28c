/*
 * Turns a laid-out document into one print job. PelkPrintDirect first asks SelectPrinter for a
 * setup holding the device mode and names, opens a device context from it, and lets PrintPages run
 * the job. The drawing is left to the layout, which is prepared and then drawn once per page and
 * which also decides how many pages there are. Each step runs only when the one before it
 * succeeded, and failures come back as result codes.
 */
#include "printing/printer/printer_job.h"

#include <cstdio>

#include "foundation/framework/result_codes.h"
#include "platform/print/printer_dc.h"
#include "platform/win/codepage.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_layout.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_setup.h"

namespace {

constexpr wchar_t kNoPrinter[] = L"no printer to print on";

// Free functions have no this to hand to the log, so the object argument is null.
#define JOB_LOG(level, ...) \
  __LogOutputA(level, L"CPelkPrinterView", nullptr, "CPelkPrinterView::OnFilePrint", __LINE__, __VA_ARGS__)

void SayOnStandardError(LPCWSTR text) { std::fprintf(stderr, "%s\n", win::ToUtf8(text).c_str()); }

// The document's printer with its paper, else (when allowed) the default
// printer given the paper. RESULT_OK, RESULT_INVALID_PARAM for an unknown
// printer without the default, RESULT_NOT_EXIST without any printer.
DWORD SelectPrinter(const CPrinterLayout& view, bool bDefaultIfUnknown, CPrinterSetup& setup) {
  const PrinterPaper paper = view.GetPaper();
  const CString printer = view.GetPrinterName();
  if (!printer.IsEmpty()) {
    // The document's paper is already in the setup here, unlike on the default-printer path below.
    if (PelkCustomPrinter(printer, paper, setup)) return RESULT_OK;
    if (!bDefaultIfUnknown) {
      CString text;
      text.Format(L"printer not found:printer=%s", printer.GetString());
      JOB_LOG('e', L"%s", text.GetString());
      SayOnStandardError(text);
      return RESULT_INVALID_PARAM;
    }
    JOB_LOG('w', L"printer not found, using the default:printer=%s", printer.GetString());
  }
  if (!PelkDefaultPrinter(setup)) {
    JOB_LOG('e', L"%s", kNoPrinter);
    SayOnStandardError(kNoPrinter);
    return RESULT_NOT_EXIST;
  }
  // PelkDefaultPrinter leaves the queue's own paper in place, so the document's paper is written
  // into the setup's block before the device context is created from it.
  auto* pMode = static_cast<DEVMODEW*>(GlobalLock(setup.GetDevMode()));
  PelkApplyPaper(pMode, paper);
  GlobalUnlock(setup.GetDevMode());
  return RESULT_OK;
}

// The pages on an open printer DC; FALSE when the print system refused one.
BOOL PrintPages(CPrinterLayout& view, CDC& printer, LPCWSTR lpszTitle) {
  DOCINFOW info{};
  info.cbSize = sizeof(info);
  info.lpszDocName = lpszTitle;
  // No job is open when StartDocW fails, so there is nothing to abort; the later failures must
  // call AbortDoc to drop the open job.
  if (StartDocW(printer.m_hDC, &info) <= 0) return FALSE;
  // The count is asked again on every round because drawing page 1 can change it: if the screen
  // pass gave 2 pages and the printer's height needs 3, the loop goes on to page 3.
  for (UINT nPage = 1; nPage <= static_cast<UINT>(view.GetPrintPageCount()); ++nPage) {
    if (StartPage(printer.m_hDC) <= 0) {
      AbortDoc(printer.m_hDC);
      return FALSE;
    }
    // Must come before OnPrint, which draws with the page size and window origin set here.
    view.OnPrepareDC(&printer, nPage);
    view.OnPrint(&printer);
    if (EndPage(printer.m_hDC) <= 0) {
      AbortDoc(printer.m_hDC);
      return FALSE;
    }
  }
  return EndDoc(printer.m_hDC) > 0;
}

}  // namespace

DWORD PelkPrintDirect(CPelkPrinterDoc& doc, CPrinterLayout& view, bool bDefaultIfUnknown) {
  CPrinterSetup setup;
  const DWORD selected = SelectPrinter(view, bDefaultIfUnknown, setup);
  if (selected != RESULT_OK) return selected;
  const CString device = setup.GetDeviceName();
  auto* pMode = static_cast<DEVMODEW*>(GlobalLock(setup.GetDevMode()));
  HDC hDC = CreateDCW(setup.GetDriverName(), device, setup.GetPortName(), pMode);
  GlobalUnlock(setup.GetDevMode());
  CDC printer;
  if (!hDC || !printer.Attach(hDC)) {
    JOB_LOG('e', L"create printer dc fail:printer=%s", device.GetString());
    return RESULT_FILE_ERROR;
  }
  // The context is created by hand, so it has to be marked as a printing one here.
  printer.m_bPrinting = TRUE;
  CString title = L"PelkPrinter";
  if (CPrintObject* pObject = doc.GetPrintObject()) {
    const CString file = pObject->GetFile();
    // Without a slash ReverseFind gives -1 and Mid(0) keeps the whole name; "/a/b/x" gives 4 and
    // the title "x".
    const int slash = file.ReverseFind(L'/');
    if (!file.IsEmpty()) title = file.Mid(slash + 1);
  }
  if (!PrintPages(view, printer, title)) {
    CString text;
    text.Format(L"print fail:printer=%s", device.GetString());
    JOB_LOG('e', L"%s", text.GetString());
    SayOnStandardError(text);
    return RESULT_FILE_ERROR;
  }
  // Asked after the loop, so a height measured on the printer is already in the count.
  JOB_LOG('i', L"printed:printer=%s,pages=%d", device.GetString(), view.GetPrintPageCount());
  return RESULT_OK;
}
