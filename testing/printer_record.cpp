/*
 * Parses the text record of printer runs kept in the program folder, and polls it until enough
 * runs have appeared. Each poll reads the whole file again.
 */
#include "testing/printer_record.h"

#include <gtest/gtest.h>

#include "testing/file_helpers.h"
#include "testing/wait.h"

namespace pelk::testing {

std::string PrinterRecordPath(const std::string& programFolder) {
  return programFolder + "/printer-record.txt";
}

std::vector<PrinterRun> ReadPrinterRuns(const std::string& programFolder) {
  std::vector<PrinterRun> runs;
  const std::string record = ReadFile(PrinterRecordPath(programFolder));
  const std::string end = "\n--end--\n";
  // An entry counts once its end mark is there, so one still being written is left out.
  for (size_t at = 0, next; (next = record.find(end, at)) != std::string::npos; at = next + end.size()) {
    PrinterRun run;
    const std::string entry = record.substr(at, next - at);
    size_t line = 0;
    while (entry.compare(line, 4, "arg:") == 0) {
      const size_t stop = entry.find('\n', line);
      run.args.push_back(entry.substr(line + 4, stop - line - 4));
      line = stop + 1;
    }
    // Skips the line after the arguments: "arg:-d\nhead\nhi" gives the argument "-d" and the text
    // "hi".
    run.text = entry.substr(entry.find('\n', line) + 1);
    runs.push_back(run);
  }
  return runs;
}

std::vector<PrinterRun> WaitPrinterRuns(const std::string& programFolder, size_t count) {
  // EXPECT does not stop the test, so after a timeout fewer than count runs may be returned; check
  // the size before indexing.
  EXPECT_TRUE(WaitUntil([&] { return ReadPrinterRuns(programFolder).size() >= count; }, 10000))
      << "printer runs: " << ReadPrinterRuns(programFolder).size();
  return ReadPrinterRuns(programFolder);
}

}  // namespace pelk::testing
