/*
 * Feeds argument lists to ParsePrinterCommandLine and compares the file it picks and its two flags
 * with a table of expected results.
 */
#include <gtest/gtest.h>

#include "printing/printer/printer_command_line.h"

namespace {

// The arguments go in without a program name. The two flags are independent: q alone sets
// printNow, o alone sets quitAfter.
struct CommandLineCase {
  const char* name;
  std::vector<std::wstring> args;
  std::wstring file;
  bool printNow;
  bool quitAfter;
};

// Anything but a dash or slash followed by just q or o, in either case, counts as a file, so "-x"
// before "/tmp/b.pelkprint" takes the file's place and the real path is dropped.
TEST(PrinterCommandLine, SwitchesAndFile) {
  const CommandLineCase cases[] = {
      {"both dash", {L"/tmp/a.pelkprint", L"-q", L"-o"}, L"/tmp/a.pelkprint", true, true},
      {"upper slash Q", {L"/tmp/a.pelkprint", L"/Q"}, L"/tmp/a.pelkprint", true, false},
      {"o alone", {L"/tmp/a.pelkprint", L"-O"}, L"/tmp/a.pelkprint", false, true},
      {"switches first", {L"-o", L"/q", L"/tmp/a.pelkprint"}, L"/tmp/a.pelkprint", true, true},
      {"none", {L"/tmp/a.pelkprint"}, L"/tmp/a.pelkprint", false, false},
      // An absolute path of one letter is a switch; longer ones are files.
      {"path like a switch", {L"/qa", L"/o"}, L"/qa", false, true},
      {"one-letter path", {L"/q"}, L"", true, false},
      {"other letters are files", {L"-x", L"/tmp/b.pelkprint"}, L"-x", false, false},
      {"joined letters are a file", {L"-qo"}, L"-qo", false, false},
      {"bare dash is a file", {L"-", L"-q"}, L"-", true, false},
      {"first file wins",
       {L"/tmp/with blank.pelkprint", L"/tmp/b.pelkprint"},
       L"/tmp/with blank.pelkprint",
       false,
       false},
      {"empty", {}, L"", false, false},
  };
  for (const CommandLineCase& c : cases) {
    // Names the row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(c.name);
    const PrinterCommandLine cmd = ParsePrinterCommandLine(c.args);
    EXPECT_EQ(c.file, cmd.file);
    EXPECT_EQ(c.printNow, cmd.printNow);
    EXPECT_EQ(c.quitAfter, cmd.quitAfter);
  }
}

}  // namespace
