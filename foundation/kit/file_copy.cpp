#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/kit/file_helpers.h"
#include "foundation/kit/path_helpers.h"

namespace {

// Makes the missing folders above path; true when there are none to make.
bool CreateParentFolder(LPCWSTR path) {
  std::wstring folder = path;
  size_t cut = folder.find_last_of(L"\\/");
  if (cut == std::wstring::npos || cut == 0) return true;
  folder.resize(cut);
  return PathFileExistsW(folder.c_str()) || QVCreateDirectory(folder.c_str(), nullptr);
}

}  // namespace

BOOL QVCopyFile(LPCWSTR source, LPCWSTR destination) {
  if (!source || !destination) return FALSE;
  if (QVIsSameFile(source, destination)) return TRUE;
  // Folders are made for the destination only when there is something to copy.
  if (!PathFileExistsW(source) || !CreateParentFolder(destination)) return FALSE;
  // The copy keeps the source's permissions: a file readable by its owner alone stays so.
  return CopyFileW(source, destination, FALSE);
}

int QVCopyFileToDir(LPCWSTR source, LPCWSTR folder, LPWSTR result, int size, BOOL failIfExists) {
  if (!source || !folder || !QVCreateDirectory(folder, nullptr)) return 0;
  std::wstring target = std::wstring(folder) + L'/' + QVGetFileNameW(source);
  if (target.size() >= MAX_PATH) return 0;
  if (result && size > 0) {
    size_t n = std::min(target.size(), static_cast<size_t>(size - 1));
    target.copy(result, n);
    result[n] = 0;
  }
  if (failIfExists && QVIsFileExist(target.c_str())) return -1;
  return QVCopyFile(source, target.c_str()) ? 1 : 0;
}

BOOL QVRenameFileEx(LPCWSTR oldPath, LPCWSTR newPath) {
  if (!oldPath || !newPath) return FALSE;
  return std::rename(win::NativePath(oldPath).c_str(), win::NativePath(newPath).c_str()) == 0;
}
