/*
 * Sorts the arguments in one pass; the order and repetition of switches make no difference.
 */
#include "printing/printer/printer_command_line.h"

#include <cwctype>

PrinterCommandLine ParsePrinterCommandLine(const std::vector<std::wstring>& args) {
  PrinterCommandLine cmd;
  for (const std::wstring& arg : args) {
    const bool isSwitch = arg.size() == 2 && (arg[0] == L'-' || arg[0] == L'/');
    const wchar_t letter = isSwitch ? static_cast<wchar_t>(std::towlower(arg[1])) : 0;
    if (letter == L'q') {
      cmd.printNow = true;
    } else if (letter == L'o') {
      cmd.quitAfter = true;
    } else if (cmd.file.empty()) {
      // An empty argument leaves the name empty, so a later one can still fill it.
      cmd.file = arg;
    }
  }
  return cmd;
}
