// Inside the open-file dialog: its control ids, the folder listing, typed
// names made into paths, and the chosen path written back to OPENFILENAMEW.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls/commdlg.h"
#include "platform/ui/controls/file_filter.h"

namespace ui::open_file {

// The classic dialog's control ids.
constexpr int kFolderId = 0x440;  // the current folder (read-only edit)
constexpr int kListId = 0x460;    // sub-folders and files
constexpr int kTypeId = 0x470;    // file types (drop list)
constexpr int kNameId = 0x480;    // the file name

struct FolderEntry {
  std::wstring name;
  bool folder = false;
};

// Sub-folders (".." first unless at "/"), then files matching patterns,
// each group sorted by name without regard to case. Hidden names (a leading
// '.') are left out. False when the folder cannot be read.
bool ListFolder(const std::wstring& folder, std::wstring_view patterns, std::vector<FolderEntry>* out);
// The list box line: "[name]" for a folder.
std::wstring EntryText(const FolderEntry& entry);

// typed joined to folder unless absolute; '\' becomes '/', "." and ".."
// are resolved, no trailing '/' except for "/" itself.
std::wstring JoinPath(const std::wstring& folder, std::wstring typed);
// The last component and what comes before it ("/" for a top-level name).
std::wstring NamePart(const std::wstring& path);
std::wstring FolderPart(const std::wstring& path);
// path + "." + defExt when its name has no dot and defExt is given.
std::wstring WithDefaultExtension(const std::wstring& path, LPCWSTR defExt);
bool IsFolder(const std::wstring& path);
bool IsFile(const std::wstring& path);
std::wstring CurrentFolder();

// Writes path, nFileOffset, nFileExtension and the file title. Returns 0, or
// FNERR_BUFFERTOOSMALL with the needed size (characters, with the NUL) in the
// first two bytes of lpstrFile.
DWORD WriteChosenPath(OPENFILENAMEW* ofn, const std::wstring& path);

// What the dialog works on; the dialog procedure updates it.
struct DialogState {
  OPENFILENAMEW* ofn = nullptr;
  std::wstring title;
  std::wstring folder;
  std::vector<FileFilter> filters;
  int filterIndex = -1;  // combo row; -1: a custom pattern
  std::wstring patterns;
  bool typedPattern = false;  // patterns came from the name box
  std::wstring initialName;
  std::vector<FolderEntry> entries;
  std::wstring chosen;
};

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace ui::open_file
