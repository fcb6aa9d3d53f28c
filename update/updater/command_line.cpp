/*
 * Makes one pass over the argument list and returns the switches found.
 */
#include "update/updater/command_line.h"

UpdateCommandLine ParseCommandLine(const std::vector<std::wstring>& args) {
  UpdateCommandLine cmd;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::wstring& a = args[i];
    if (a.empty() || (a[0] != L'-' && a[0] != L'/')) continue;
    const std::wstring name = a.substr(1);
    if (name == L"start") {
      cmd.start = true;
    } else if (name == L"silent") {
      cmd.silent = true;
    } else if (name == L"ini" && i + 1 < args.size()) {
      // Taking the path here keeps one that starts with '/' from being read as a switch.
      cmd.ini = args[++i];
    }
  }
  return cmd;
}
