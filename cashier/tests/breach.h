// A fault found in the till's skin: which window, at which screen size, and
// what is wrong. The checks return every breach they find, so one run lists
// them all instead of stopping at the first.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cashier::skin_tests {

struct Breach {
  std::wstring window;  // the skin window's name
  std::string size;     // "1024x768"; empty for checks that do not depend on it
  std::string what;     // what is wrong, naming the id, path or element
};

using Breaches = std::vector<Breach>;

// "main 1024x768: control 1001 missing", one line each.
std::string Describe(const Breaches& breaches);
// The UTF-8 form of a skin name or path, for messages.
std::string Narrow(const std::wstring& text);

inline void Append(Breaches* to, const Breaches& more) { to->insert(to->end(), more.begin(), more.end()); }

}  // namespace cashier::skin_tests
