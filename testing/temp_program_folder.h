// A fresh temporary folder that serves as the program folder for one test.
#pragma once

#include <string>

namespace pelk::testing {

// Creates "<temp>/pelk-test-XXXXXX", points the layer's program folder at it
// and, on destruction, restores the real program folder and removes the
// folder with its contents (kept when PELK_KEEP_TEMP is set, for debugging).
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  // The folder, without a trailing '/'.
  const std::wstring& Path() const { return path_; }
  const std::string& NativePath() const { return native_; }
  // A path inside the folder.
  std::wstring Path(const std::wstring& relative) const { return path_ + L"/" + relative; }
  std::string NativePath(const std::string& relative) const { return native_ + "/" + relative; }

 private:
  std::wstring path_;
  std::string native_;
};

}  // namespace pelk::testing
