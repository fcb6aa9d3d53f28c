// The printer program's command line: the print file and the switches "q"
// (print at once) and "o" (quit afterwards).
#pragma once

#include <string>
#include <vector>

struct PrinterCommandLine {
  std::wstring file;  // the first argument that is not a switch; empty when none
  bool printNow = false;
  bool quitAfter = false;
};

// A switch is exactly '-' or '/' and one of the letters q or o, in either case;
// every other argument (an absolute path, "-x", "-qo") is a file argument, and
// the first of those names the print file. `args` excludes the program name.
PrinterCommandLine ParsePrinterCommandLine(const std::vector<std::wstring>& args);
