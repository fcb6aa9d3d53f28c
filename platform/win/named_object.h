// Names of kernel objects shared across the user's processes.
//
// A name is held through a shared lock on a file in a private folder of the
// user; the kernel drops the lock when the holder closes it or dies, so a
// name outlives no process that held it.
#pragma once

#include <memory>
#include <string>

namespace win {

class NameClaim {
 public:
  // Holds the name; *existed tells whether another holder (in any process,
  // this one included) had it already. Null when the name cannot be held
  // (the last error is set).
  static std::unique_ptr<NameClaim> Take(const std::wstring& name, bool* existed);
  ~NameClaim();
  NameClaim(const NameClaim&) = delete;
  NameClaim& operator=(const NameClaim&) = delete;

 private:
  explicit NameClaim(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace win
