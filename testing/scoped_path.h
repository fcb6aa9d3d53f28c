// A test's own PATH: set while the object lives, the old one given back after
// (stand-in programs put first, or no program of the machine reachable).
#pragma once

#include <cstdlib>
#include <string>

namespace pelk::testing {

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

  // The PATH found when the object was made.
  const std::string& Saved() const { return saved_; }

 private:
  std::string saved_;
};

}  // namespace pelk::testing
