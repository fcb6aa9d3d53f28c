/*
 * Turns a list of breaches into message text, one line each, with names converted to UTF-8 and
 * empty sizes left out.
 */
#include "cashier/tests/breach.h"

#include "platform/win/codepage.h"

namespace cashier::skin_tests {

std::string Narrow(const std::wstring& text) { return win::ToUtf8(text); }

std::string Describe(const Breaches& breaches) {
  std::string out;
  for (const Breach& b : breaches) {
    out += Narrow(b.window);
    if (!b.size.empty()) out += " " + b.size;
    out += ": " + b.what + "\n";
  }
  return out;
}

}  // namespace cashier::skin_tests
