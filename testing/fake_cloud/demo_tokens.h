// The access tokens of the demo shop: handed out by the password grant,
// checked on every guarded call, each good for a fixed time. Not locked:
// the shop calls it under its own mutex.
#pragma once

#include <chrono>
#include <map>
#include <random>
#include <string>

namespace pelk::testing::demo {

class TokenBook {
 public:
  // A new random token lasting seconds.
  std::string Issue(int seconds);
  // 0 for a token in force, 10012 for none or one never issued, 10013 for
  // one that has expired: the cloud's codes.
  int Check(const std::string& token) const;
  // Every token issued so far expires now.
  void ExpireAll();

 private:
  std::map<std::string, std::chrono::steady_clock::time_point> expiry_;
  std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace pelk::testing::demo
