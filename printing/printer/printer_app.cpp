/*
 * Runs the printer program from start to exit. InitInstance starts the managers first, then reads
 * the arguments: both switches together lead to the windowless print, anything else to the window,
 * whose own parser goes over the command line again and records the switches. Failures are left in
 * m_nExitCode, which ExitInstance hands back after taking down the window and then the managers.
 */
#include "printing/printer/printer_app.h"

#include <cwctype>

#include "foundation/framework/result_codes.h"
#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/frame_wnd.h"
#include "printing/printer/printer_command_line.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_frame.h"
#include "printing/printer/printer_headless.h"
#include "printing/printer/printer_log.h"
#include "printing/printer/printer_resources.h"
#include "printing/printer/printer_view.h"

BEGIN_MESSAGE_MAP(CPelkPrinterApp, CWinApp)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

void CPrinterCommandLineInfo::ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) {
  // Only one-letter flags count, so "-qo" records nothing. Repeats are kept: "-q -q" gives "qq"
  // and sends the print command twice.
  if (bFlag && pszParam != nullptr && pszParam[0] != L'\0' && pszParam[1] == L'\0') {
    const wchar_t letter = static_cast<wchar_t>(std::towlower(pszParam[0]));
    if (letter == L'q' || letter == L'o') m_switches += letter;
  }
  CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

CPelkPrinterApp::CPelkPrinterApp() : CPelkPrinterApp(PelkPrinterManagerRows()) {}

CPelkPrinterApp::CPelkPrinterApp(std::vector<PrinterManagerRow> managers)
    : CWinApp(L"PelkPrinter"), m_managers(std::move(managers)) {}

// During destruction this call resolves to this class's own ExitInstance; after a normal exit
// m_bExited turns it into a no-op.
CPelkPrinterApp::~CPelkPrinterApp() { ExitInstance(); }

std::vector<std::wstring> CPelkPrinterApp::Arguments() {
  std::vector<std::wstring> args;
  for (int i = 1; i < __argc && __wargv != nullptr; ++i) args.emplace_back(__wargv[i]);
  return args;
}

BOOL CPelkPrinterApp::InitInstance() {
  m_bExited = false;
  const PrinterCommandLine cmd = ParsePrinterCommandLine(Arguments());
  if (m_managers.Initialize() != RESULT_OK) {
    m_nExitCode = PELK_PRINTER_MANAGER_FAILED;
    return FALSE;
  }
  // Returning FALSE here skips window creation and the message loop, so the print's result travels
  // only through m_nExitCode.
  if (cmd.printNow && cmd.quitAfter) {
    m_nExitCode = PelkPrintHeadless(cmd);
    return FALSE;
  }

  CWinApp::InitInstance();
  SetRegistryKey(kProfileKey);
  RegisterPrinterResources(AfxGetResourceHandle());
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPelkPrinterDoc),
                                        RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPelkPrinterView)));

  CPrinterCommandLineInfo info;
  ParseCommandLine(info);
  if (!ProcessShellCommand(info) || m_pMainWnd == nullptr) {
    m_nExitCode = PELK_PRINTER_LOAD_FAILED;
    return FALSE;
  }
  m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  // Painted now, views too: the view learns the document's size and page count as it draws.
  ::RedrawWindow(m_pMainWnd->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  m_pMainWnd->DragAcceptFiles();

  // Runs with both switches have already returned above, so one kind of letter is left here.
  // Quitting is only posted: InitInstance still returns TRUE and the message loop ends on it.
  for (wchar_t letter : info.m_switches) {
    if (letter == L'q' && m_pMainWnd != nullptr) {
      m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    } else if (letter == L'o') {
      ::PostQuitMessage(0);
    }
  }
  return TRUE;
}

void CPelkPrinterApp::OnAppExit() {
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

int CPelkPrinterApp::ExitInstance() {
  if (m_bExited) return m_nExitCode;
  // Set before the window is destroyed, so a call arriving during the teardown returns at once.
  m_bExited = true;
  // The windows and the document go before the managers their drawing uses.
  if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->DestroyWindow();
  m_managers.Exit();
  const int code = CWinApp::ExitInstance();
  return m_nExitCode != PELK_PRINTER_OK ? m_nExitCode : code;
}
