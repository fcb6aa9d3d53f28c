// CPelkPrinterApp: the printer program. It starts its managers (never their
// threads), then either prints the cashier's job headless ("-q" with "-o") or
// shows the print file named on its command line in its window, maximised,
// taking dropped files and File Open, printing and previewing from its menus;
// "-q" then prints at once and "-o" ends the program.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/win/app.h"
#include "platform/afx/win/command_line_info.h"
#include "printing/print_exit_codes.h"
#include "printing/printer/printer_managers.h"

// The standard parser, noting the program's switches "q" and "o" in order.
class CPrinterCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(LPCWSTR pszParam, BOOL bFlag, BOOL bLast) override;
  std::wstring m_switches;  // 'q' and 'o' as given
};

class CPelkPrinterApp : public CWinApp {
 public:
  CPelkPrinterApp();
  explicit CPelkPrinterApp(std::vector<PrinterManagerRow> managers);
  ~CPelkPrinterApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The managers' table, for the tests.
  CPrinterManagers& GetManagers() { return m_managers; }

 protected:
  afx_msg void OnAppExit();

  DECLARE_MESSAGE_MAP()

 private:
  // The arguments after the program's name.
  static std::vector<std::wstring> Arguments();

  CPrinterManagers m_managers;
  int m_nExitCode = PELK_PRINTER_OK;
  bool m_bExited = false;
};
