/*
 * Looks up processes by executable name, places relative paths in the program folder and checks a
 * file's owner and mode. The updater's steps use these before they end, copy or run something.
 */
#include "update/updater/job_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/process.h"
#include "platform/win/tchar.h"

HANDLE FindProcess(LPCWSTR file, DWORD access, DWORD* pid) {
  CString name = file;
  name.Replace(L'\\', L'/');
  // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole name; "bin\a.exe" becomes
  // "a.exe".
  name = name.Mid(name.ReverseFind(L'/') + 1);
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snap == nullptr) return nullptr;
  HANDLE found = nullptr;
  PROCESSENTRY32W e{};
  e.dwSize = sizeof(e);
  for (BOOL ok = Process32FirstW(snap, &e); ok && found == nullptr; ok = Process32NextW(snap, &e)) {
    uid_t uid = 0;
    if (e.th32ProcessID == GetCurrentProcessId() || _wcsicmp(e.szExeFile, name) != 0) continue;
    // A process whose user cannot be read is passed over like another user's.
    if (!win::GetProcessUser(e.th32ProcessID, &uid) || uid != geteuid()) continue;
    found = OpenProcess(access, FALSE, e.th32ProcessID);
    // A match that cannot be opened leaves found null, and the search goes on.
    if (found != nullptr) *pid = e.th32ProcessID;
  }
  CloseHandle(snap);
  return found;
}

CString ResolvePath(LPCWSTR path) {
  CString p = path ? path : L"";
  p.Replace(L'\\', L'/');
  if (p.IsEmpty() || p[0] == L'/') return p;
  return CString(win::GetProgramFolder().c_str()) + L"/" + p;
}

bool IsOwnFile(LPCWSTR path, CString* why) {
  struct stat st {};
  if (stat(win::NativePath(path).c_str(), &st) != 0) {
    why->Format(L"cannot stat (%S)", std::strerror(errno));
    return false;
  }
  if (st.st_uid != geteuid()) {
    why->Format(L"owner %u is not the updater's user", static_cast<unsigned>(st.st_uid));
    return false;
  }
  // One write bit is enough to refuse: mode 0664 fails, 0644 passes.
  if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    why->Format(L"writable by group or others (mode %o)", static_cast<unsigned>(st.st_mode & 07777));
    return false;
  }
  return true;
}
