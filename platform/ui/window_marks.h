// Marks of top-level windows, so that FindWindowW finds a window of another
// process of this program (the cashier's single-instance check).
//
// Each mark is a file in a per-user folder holding the window's class and
// title, locked with flock while the window lives. A mark whose lock nobody
// holds belongs to a process that is gone; finders remove it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace ui {

struct WindowMarkInfo {
  DWORD processId = 0;
  std::wstring className;
  std::wstring title;
};

// Tests point the marks at their own folder; an empty path restores the
// default ($XDG_RUNTIME_DIR/pelk-windows, else /tmp/pelk-windows-<uid>).
// Every folder is created 0700 and checked the same way before use.
void SetWindowMarkFolder(const std::string& path);
// The folder in use after creating and checking it: a directory, not a link,
// owned by this user, mode exactly 0700. Empty when it fails the checks.
std::string WindowMarkFolder();

class WindowMark {
 public:
  // Null with *error (may be null) set when the mark cannot be made:
  // ERROR_ACCESS_DENIED when the folder fails its checks.
  static std::unique_ptr<WindowMark> Create(std::wstring_view className, std::wstring_view title,
                                            DWORD* error);
  ~WindowMark();
  WindowMark(const WindowMark&) = delete;
  WindowMark& operator=(const WindowMark&) = delete;

  // The window's text changed. False (the old mark stays) when the new one
  // cannot be written.
  bool SetTitle(std::wstring_view title);

  const std::string& path() const { return path_; }

 private:
  WindowMark(std::string folder, std::wstring className, std::wstring title, std::string path, int fd);

  std::string folder_;
  std::wstring className_;
  std::wstring title_;
  std::string path_;
  int fd_;
};

// A live mark of another process: null className or title matches any; the
// class compares case-insensitively, the title exactly, as FindWindowW does.
// Marks of the calling process are skipped (the layer looks there first).
// Stale marks met on the way are removed.
bool FindWindowMark(const WCHAR* className, const WCHAR* title, WindowMarkInfo* out);

}  // namespace ui
