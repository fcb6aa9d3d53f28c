// The updater's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct UpdateCommandLine {
  bool start = false;
  bool silent = false;
  std::optional<std::wstring> ini;  // the state file named by "-ini"
};

// Each switch starts with '-' or '/' and is compared exactly ("start",
// "silent", "ini" followed by its path); anything else is ignored.
UpdateCommandLine ParseCommandLine(const std::vector<std::wstring>& args);
