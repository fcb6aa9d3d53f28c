// The record the stand-in printer program appends to in its program folder
// ("printer-record.txt"), read back run by run.
#pragma once

#include <string>
#include <vector>

namespace pelk::testing {

// One start of the stand-in printer program: its arguments and the print file's text.
struct PrinterRun {
  std::vector<std::string> args;
  std::string text;
};

// The record's path in the program folder.
std::string PrinterRecordPath(const std::string& programFolder);
// The runs recorded so far (none when there is no record).
std::vector<PrinterRun> ReadPrinterRuns(const std::string& programFolder);
// Waits (10 s at most) for count runs, failing the test when they do not come; the runs then.
std::vector<PrinterRun> WaitPrinterRuns(const std::string& programFolder, size_t count);

}  // namespace pelk::testing
