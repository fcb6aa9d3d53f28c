// CPelkPrinterApp: the printer program. It starts its managers, opens the print
// file named on its command line, lays it out and, under "-q", prints it on the
// file's printer (the default printer when the print system does not know it),
// then ends. It runs headless: without "-q" or "-o" there is no window to show
// the document in yet, which it says before it ends.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"
#include "printing/printer/printer_managers.h"

// Exit codes of the program.
enum PelkPrinterExit : int {
  PELK_PRINTER_OK = 0,
  PELK_PRINTER_MANAGER_FAILED = 1,  // a manager did not initialise
  PELK_PRINTER_LOAD_FAILED = 2,     // no print file, or it does not load
  PELK_PRINTER_PRINT_FAILED = 3,    // no printer, or the job did not reach it
  PELK_PRINTER_NO_WINDOW = 4,       // neither "-q" nor "-o": nothing a headless run can do
};

class CPelkPrinterApp {
 public:
  CPelkPrinterApp();
  explicit CPelkPrinterApp(std::vector<PrinterManagerRow> managers);
  ~CPelkPrinterApp();
  CPelkPrinterApp(const CPelkPrinterApp&) = delete;
  CPelkPrinterApp& operator=(const CPelkPrinterApp&) = delete;

  // The whole run for the arguments after the program name; the exit code.
  int Run(const std::vector<std::wstring>& args);

 private:
  int InitInstance(const std::vector<std::wstring>& args);
  void ExitInstance();

  CPrinterManagers m_managers;
};
