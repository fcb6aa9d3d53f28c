// Exit codes of the printer program. The print manager waits for the program
// on a kitchen bill and tells the cashier what the code says.
#pragma once

enum PelkPrinterExit : int {
  PELK_PRINTER_OK = 0,
  PELK_PRINTER_MANAGER_FAILED = 1,  // a manager did not initialise
  PELK_PRINTER_LOAD_FAILED = 2,     // no print file, or it does not load
  PELK_PRINTER_PRINT_FAILED = 3,    // no printer, or the print system refused the job
  PELK_PRINTER_NOT_FOUND = 4,       // a kitchen bill's printer is unknown to the print system
};
