// The cashier's print jobs ("-q" with "-o"): the print file printed at once on
// its printer and the program ended, with no screen, window or box, so no job
// ever waits for a click. Failures go to the log and standard error.
#pragma once

#include "printing/printer/printer_command_line.h"

class CPrinterManagers;

// The run with the managers already initialised; the program's exit code.
int PelkPrintHeadless(const PrinterCommandLine& cmd);
