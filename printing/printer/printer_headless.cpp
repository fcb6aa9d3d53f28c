#include "printing/printer/printer_headless.h"

#include <cstdio>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "printing/print_kitchen_bill.h"
#include "printing/printer/printer_app.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_job.h"
#include "printing/printer/printer_layout.h"
#include "printing/printer/printer_log.h"

int PelkPrintHeadless(const PrinterCommandLine& cmd) {
  CPelkPrinterDoc doc;
  doc.m_bAutoDelete = FALSE;
  CPrinterLayout layout(&doc);
  if (!doc.LoadPrintFile(cmd.file.c_str())) {
    std::fprintf(stderr, "%s\n", win::ToUtf8(CPelkPrinterDoc::kLoadFailed).c_str());
    return PELK_PRINTER_LOAD_FAILED;
  }
  doc.ApplyPage(layout);

  // The screen pass: the document's size and its page count at 96 dpi.
  CDC screen;
  if (screen.CreateCompatibleDC(nullptr)) layout.OnInitialUpdate(&screen);

  // A kitchen bill on the counter's printer is a dish the kitchen never sees:
  // its own printer or none, so the cashier hears of it and sends it again.
  const CPrintObject* object = doc.GetPrintObject();
  const bool kitchen = object != nullptr && object->IsKindOf(RUNTIME_CLASS(CPrintKitchenBill));
  const DWORD printed = PelkPrintDirect(doc, layout, !kitchen);
  if (printed == RESULT_INVALID_PARAM) return PELK_PRINTER_NOT_FOUND;
  if (printed != RESULT_OK) return PELK_PRINTER_PRINT_FAILED;
  // The job is in the print system: its print file has done its work.
  if (!::DeleteFileW(cmd.file.c_str()))
    __LogOutputA('w', L"CPelkPrinterApp", nullptr, "CPelkPrinterApp::InitInstance", __LINE__,
                 L"delete print file fail:file=%s", cmd.file.c_str());
  return PELK_PRINTER_OK;
}
