// A private temporary folder (mode 0700) for one fixture, removed with it.
#pragma once

#include <string>

namespace pelk::testing {

class TempFolder {
 public:
  // Creates "<TMPDIR or /tmp>/<prefix>XXXXXX"; throws std::runtime_error when it cannot.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Native path, without a trailing '/'.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace pelk::testing
