#include "printing/printer/printer_app.h"

#include <cstdio>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "printing/printer/printer_command_line.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_job.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_view.h"

namespace {

constexpr wchar_t kNoWindow[] = L"PelkPrinter has no window yet: give -q to print or -o to quit";

}  // namespace

CPelkPrinterApp::CPelkPrinterApp() : CPelkPrinterApp(PelkPrinterManagerRows()) {}

CPelkPrinterApp::CPelkPrinterApp(std::vector<PrinterManagerRow> managers) : m_managers(std::move(managers)) {}

CPelkPrinterApp::~CPelkPrinterApp() { ExitInstance(); }

int CPelkPrinterApp::Run(const std::vector<std::wstring>& args) {
  const int code = InitInstance(args);
  ExitInstance();
  return code;
}

int CPelkPrinterApp::InitInstance(const std::vector<std::wstring>& args) {
  if (m_managers.Initialize() != RESULT_OK) return PELK_PRINTER_MANAGER_FAILED;

  const PrinterCommandLine cmd = ParsePrinterCommandLine(args);
  CPelkPrinterDoc doc;
  CPelkPrinterView view(doc);
  if (!doc.OnOpenDocument(cmd.file.c_str(), view)) return PELK_PRINTER_LOAD_FAILED;

  // The screen pass: the document's size and its page count at 96 dpi.
  CDC screen;
  if (screen.CreateCompatibleDC(nullptr)) view.OnInitialUpdate(&screen);

  if (cmd.printNow) {
    if (PelkPrintDirect(doc, view) != RESULT_OK) return PELK_PRINTER_PRINT_FAILED;
    // The job is in the print system: its print file has done its work.
    if (cmd.quitAfter && !::DeleteFileW(cmd.file.c_str()))
      PRINTER_LOG('w', L"CPelkPrinterApp", "CPelkPrinterApp::InitInstance", L"delete print file fail:file=%s",
                  cmd.file.c_str());
    return PELK_PRINTER_OK;
  }
  if (cmd.quitAfter) return PELK_PRINTER_OK;
  PRINTER_LOG('e', L"CPelkPrinterApp", "CPelkPrinterApp::InitInstance", L"%s", kNoWindow);
  std::fprintf(stderr, "%s\n", win::ToUtf8(kNoWindow).c_str());
  return PELK_PRINTER_NO_WINDOW;
}

void CPelkPrinterApp::ExitInstance() { m_managers.Exit(); }
