/*
 * Issues random tokens and judges them by a steady clock, so setting the system time neither
 * expires nor revives one.
 */
#include "testing/fake_cloud/demo_tokens.h"

#include <cstdio>

namespace pelk::testing::demo {

std::string TokenBook::Issue(int seconds) {
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                static_cast<unsigned long long>(random_()));
  expiry_[text] = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  return text;
}

int TokenBook::Check(const std::string& token) const {
  auto it = expiry_.find(token);
  if (token.empty() || it == expiry_.end()) return 10012;
  // The expiry moment itself counts as expired, so ExpireAll takes effect at once.
  return std::chrono::steady_clock::now() < it->second ? 0 : 10013;
}

void TokenBook::ExpireAll() {
  const auto now = std::chrono::steady_clock::now();
  for (auto& [token, expiry] : expiry_) expiry = now;
}

}  // namespace pelk::testing::demo
