/*
 * Builds '/'-separated paths, creates the folders behind them and starts the printer program as a
 * separate process. The text helpers are static and work on their arguments alone, while the
 * folder getters need the instance: relative text passes through MakeFullPath onto the program
 * folder. The temporary and download folders are read from the configuration, completed and
 * created on first use, then served from a per-instance cache. Image paths are composed anew on
 * each call, and their folders are not created here.
 */
#include "foundation/framework/file_manager.h"

#include <sys/stat.h>

#include <new>
#include <string>
#include <vector>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/win/files.h"
#include "platform/win/module.h"
#include "platform/win/shell.h"

namespace {

// Set by the constructor and cleared by the destructor, so GetInstance gives null outside the
// manager's lifetime.
std::atomic<CFileManager*> g_pFileManager{nullptr};

bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// '/' separators, runs collapsed; a leading separator (the root) is kept.
std::wstring Normalise(std::wstring_view text) {
  // Example: "\a\\b/" becomes "/a/b/". A trailing separator survives, so a caller that compares
  // paths has to strip it.
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (IsSep(c)) {
      // Looks at the output, not at the previous input character, so a mixed run such as "\/"
      // collapses too.
      if (!out.empty() && out.back() == L'/') continue;
      out += L'/';
    } else {
      out += c;
    }
  }
  return out;
}

bool IsDirectory(const std::wstring& path) {
  struct stat st;
  // st is filled only when stat succeeds, so the mode must be tested second. A path that cannot be
  // reached counts as no directory.
  return ::stat(win::NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeOneDir(const std::wstring& path) {
  if (IsDirectory(path)) return true;
  // Another thread or process may create the folder between the first check and this call.
  // CreateDirectoryW then fails although the folder is there, and the second check turns that into
  // success.
  if (CreateDirectoryW(path.c_str(), nullptr) || IsDirectory(path)) return true;
  __LogOutputA('e', L"CFileManager", nullptr, "CFileManager::CreateDir", __LINE__,
               L"fail create directory=%s", path.c_str());
  return false;
}

// The base name of a file name from outside, or empty when none is safe.
std::wstring SafeBaseName(LPCTSTR name) {
  // The name must not be null; GetImagePath checks that first. Example: "..\x\logo.png " gives
  // "logo.png".
  std::wstring s = name;
  size_t cut = s.find_last_of(L"\\/");
  if (cut != std::wstring::npos) s.erase(0, cut + 1);
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  while (!s.empty() && IsBlank(s.front())) s.erase(0, 1);
  // Tested after the trimming, so " .. " is caught as well. A name that ends in a separator
  // arrives here empty.
  if (s.empty() || s == L"." || s == L"..") return std::wstring();
  for (wchar_t c : s)
    if (c < 0x20 || c == 0x7F) return std::wstring();
  return s;
}

}  // namespace

IMPLEMENT_DYNCREATE(CFileManager, CManager)

DWORD CMatrixFile::Initialize() {
  CMethodLog log('d', L"CMatrixFile", this, "CMatrixFile::Initialize", __LINE__, L"CMatrixFile::Initialize");
  return RESULT_OK;
}

CFileManager::CFileManager() { g_pFileManager.store(this); }

CFileManager::~CFileManager() {
  Cleanup();
  // The exchange needs a variable it can overwrite on failure. It clears the pointer only while
  // that still names this object, so a manager constructed later stays registered.
  CFileManager* self = this;
  g_pFileManager.compare_exchange_strong(self, nullptr);
}

CFileManager* CFileManager::GetInstance() { return g_pFileManager.load(); }

DWORD CFileManager::Initialize() {
  // A repeated call keeps the existing matrix; after Cleanup a new one is made.
  if (!m_pMatrix) {
    m_pMatrix.reset(new (std::nothrow) CMatrixFile());
    if (!m_pMatrix) return RESULT_OUT_OF_MEMORY;
    m_pMatrix->Initialize();
  }
  return CManager::Initialize();
}

DWORD CFileManager::Startup() {
  CMethodLog log('i', L"CFileManager", this, "CFileManager::Startup", __LINE__, L"CFileManager::Startup");
  // Without its event thread the manager would count as started and refuse every event.
  const DWORD ret = StartEventThread();
  if (ret != RESULT_OK) return ret;
  return CManager::Startup();
}

void CFileManager::Shutdown() {
  CMethodLog log('i', L"CFileManager", this, "CFileManager::Shutdown", __LINE__, L"CFileManager::Shutdown");
  CManager::Shutdown();
}

// The matrix goes last because GetMatrix hands out a raw pointer to it, which must stay valid
// while the base class cleans up. The destructor calls this again, and resetting an empty pointer
// does nothing.
void CFileManager::Cleanup() {
  CManager::Cleanup();
  m_pMatrix.reset();
}

// Empty text is relative, since its first character is the terminator. A drive form such as "C:/x"
// is relative too.
BOOL CFileManager::IsAbsolutePath(LPCTSTR path) { return path && IsSep(path[0]); }

// Example: "a/b/c.txt" gives "a/b" and "c.txt", while "a/b/" gives "a/b" and an empty name.
void CFileManager::GetFolderAndFileName(LPCTSTR path, CString& folder, CString& fileName) {
  // The copy is taken before either output is written, so path may point into folder or fileName.
  std::wstring p = path ? path : L"";
  if (p.size() >= MAX_PATH) p.resize(MAX_PATH - 1);
  size_t cut = p.find_last_of(L"\\/");
  if (cut == std::wstring::npos) {
    folder.Empty();
    fileName = p.c_str();
    return;
  }
  folder = p.substr(0, cut).c_str();
  fileName = p.substr(cut + 1).c_str();
}

// Example: "  \\data\x.txt" becomes "/data/x.txt"; trailing blanks stay. The returned pointer
// refers to the text of path and holds only until path changes.
LPCTSTR CFileManager::ReviseFilePath(CString& path) {
  std::wstring p = static_cast<LPCTSTR>(path);
  size_t begin = 0;
  while (begin < p.size() && IsBlank(p[begin])) ++begin;
  path = Normalise(std::wstring_view(p).substr(begin)).c_str();
  return path;
}

BOOL CFileManager::IsSameFile(LPCTSTR first, LPCTSTR second) {
  // A null path equals nothing, not even another null.
  if (!first || !second) return FALSE;
  auto clean = [](LPCTSTR text) {
    std::wstring s = Normalise(text);
    size_t begin = 0;
    while (begin < s.size() && IsBlank(s[begin])) ++begin;
    // The loop below strips blanks and separators in any mixture, so "a/b/ " and "a\b" both become
    // "a/b". It stops at one character to keep the root "/" distinct from empty text.
    s.erase(0, begin);
    while (s.size() > 1 && (IsBlank(s.back()) || s.back() == L'/')) s.pop_back();
    return s;
  };
  // File names differ by case on this system's file systems.
  return clean(first) == clean(second);
}

BOOL CFileManager::CreateDir(LPCTSTR folder) {
  if (!folder || !*folder) return FALSE;
  return MakeOneDir(folder);
}

// Example: "/a/b/c.txt" with isFile has three parts, of which two are built: /a and /a/b. A path
// without parts creates nothing and gives TRUE.
BOOL CFileManager::CreateDirTree(LPCTSTR path, BOOL isFile) {
  if (!path) return FALSE;
  std::wstring p = path;
  if (p.size() >= MAX_PATH) p.resize(MAX_PATH - 1);
  // A path that ends in a separator carries no file name. Without this, "a/b/" with isFile would
  // lose b.
  if (isFile && !p.empty() && IsSep(p.back())) isFile = FALSE;
  std::vector<std::wstring> parts;
  for (size_t i = 0; i < p.size();) {
    size_t j = i;
    while (j < p.size() && !IsSep(p[j])) ++j;
    // Empty parts are skipped, so "a//b" gives just a and b.
    if (j > i) parts.push_back(p.substr(i, j - i));
    i = j + 1;
  }
  size_t count = parts.size() - (isFile && !parts.empty() ? 1 : 0);
  // The root of an absolute path stays: "/a/b" is built as /a, then /a/b.
  const std::wstring root = !p.empty() && IsSep(p[0]) ? L"/" : L"";
  std::wstring work = root;
  for (size_t i = 0; i < count; ++i) work += parts[i] + L'/';
  // Each download asks for its folder: one check when it is there already.
  if (count > 0 && IsDirectory(work)) return TRUE;
  work = root;
  for (size_t i = 0; i < count; ++i) {
    work += parts[i];
    // Stops at the first folder that fails; those made before it stay.
    if (!MakeOneDir(work)) return FALSE;
    work += L'/';
  }
  return TRUE;
}

CString CFileManager::GetModuleDirPath() {
  // Concurrent first callers wait here until the path is set. The caller receives a CString of its
  // own and may append to it, as MakeFullPathQuickly does.
  std::call_once(m_module.once, [this] { m_module.path = win::GetProgramFolder().c_str(); });
  return m_module.path;
}

LPCTSTR CFileManager::MakeFullPath(CString& path) {
  if (!IsAbsolutePath(path)) MakeFullPathQuickly(path);
  return path;
}

// Example: with the program folder "/opt/app", "temp" becomes "/opt/app/temp". The prefix is added
// without a check, so text that may already be absolute belongs in MakeFullPath.
LPCTSTR CFileManager::MakeFullPathQuickly(CString& path) {
  CString full = GetModuleDirPath();
  full += L'/';
  full += path;
  path = full;
  return path;
}

LPCTSTR CFileManager::GetConfiguredDir(CachedFolder& cache, int iniRow, LPCWSTR fallback) {
  // Runs once per cache, so a later change of the setting has no effect on this instance.
  std::call_once(cache.once, [&] {
    CConfigManager* config = CConfigManager::GetInstance();
    // The fallback serves only when there is no configuration manager; otherwise the row's value
    // is taken as it is.
    CString folder = config ? config->GetStr(iniRow) : CString(fallback);
    std::wstring f = static_cast<LPCTSTR>(folder);
    for (wchar_t& c : f)
      if (c == L'\\') c = L'/';  // configuration may still carry Windows separators
    while (!f.empty() && IsSep(f.back())) f.pop_back();
    CString path(f.c_str());
    MakeFullPath(path);
    CreateDirTree(path, FALSE);  // later file operations report a folder that could not be made
    cache.path = path;
  });
  // Nothing writes the text after the once block, so it is read without a lock and the pointer
  // stays good as long as the manager lives.
  return cache.path;
}

LPCTSTR CFileManager::GetTempDir() { return GetConfiguredDir(m_temp, INI_FILE_TEMP_FOLDER, L"temp"); }

LPCTSTR CFileManager::GetDownloadDir() {
  return GetConfiguredDir(m_download, INI_FILE_DOWNLOAD_FOLDER, L"download");
}

// The extension must bring its own dot, and null means none. A fresh GUID for each call keeps
// simultaneous callers apart.
LPCTSTR CFileManager::MakeTempFile(LPCTSTR extension, CString& result) {
  CString guid;
  PELKCreateGuid(guid);
  result.Format(L"%s/%s%s", GetTempDir(), static_cast<LPCTSTR>(guid), extension ? extension : L"");
  return result;
}

// Example: business 7, kind "logo" and "x\b.png" give "<program folder>/images/7/logo/b.png". With
// withName and an empty name, the result is the folder with a trailing '/'.
LPCTSTR CFileManager::GetImagePath(DWORD businessId, LPCWSTR kind, LPCTSTR fileName, bool withName,
                                   CString& result) {
  CString path;
  path.Format(L"images/%u/%s", businessId, kind);
  if (withName) {
    std::wstring name;
    if (fileName && *fileName) {
      name = SafeBaseName(fileName);
      if (name.empty()) {
        __LogOutputA('w', L"CFileManager", this, "CFileManager::GetImagePath", __LINE__,
                     L"unsafe image file name refused:%s", fileName);
        // Emptied so that a caller who ignores the null return does not go on with an earlier
        // path.
        result.Empty();
        return nullptr;
      }
    }
    path += L'/';
    path += name.c_str();
  }
  MakeFullPath(path);
  result = path;
  return result;
}

LPCTSTR CFileManager::GetLogoFolderPath(DWORD businessId, CString& result) {
  return GetImagePath(businessId, L"logo", nullptr, false, result);
}

LPCTSTR CFileManager::GetLogoPath(DWORD businessId, LPCTSTR fileName, CString& result) {
  return GetImagePath(businessId, L"logo", fileName, true, result);
}

LPCTSTR CFileManager::GetProductImageFolderPath(DWORD businessId, CString& result) {
  return GetImagePath(businessId, L"products", nullptr, false, result);
}

LPCTSTR CFileManager::GetProductImagePath(DWORD businessId, LPCTSTR fileName, CString& result) {
  return GetImagePath(businessId, L"products", fileName, true, result);
}

// RESULT_OK means that the process was started, not that anything has been printed.
DWORD CFileManager::ExecutePrint(HWND, LPCTSTR printFile, BOOL printDirectly, BOOL quitAfterwards,
                                 HANDLE* phProcess) {
  CString program(PELK_PRINTER_PROGRAM);
  MakeFullPath(program);
  // One argument per item: a path with blanks stays one argument and nothing is
  // interpreted by a shell.
  std::vector<std::wstring> args{printFile ? printFile : L""};
  if (printDirectly) args.emplace_back(L"-q");
  if (quitAfterwards) args.emplace_back(L"-o");
  DWORD pid = 0;
  if (!win::SpawnProcess(static_cast<LPCTSTR>(program), args, &pid, std::wstring(), phProcess)) {
    // Fetched first, because the log call below may change the thread's error code.
    DWORD err = GetLastError();
    __LogOutputA('e', L"CFileManager", this, "CFileManager::ExecutePrint", __LINE__,
                 L"start printer failed:program=%s,error=%d", static_cast<LPCTSTR>(program), err);
    PELKSetLastError(RESULT_CREATE_THREAD_FAILED, L"start printer failed:error=%d", err);
    return RESULT_CREATE_THREAD_FAILED;
  }
  __LogOutputA('i', L"CFileManager", this, "CFileManager::ExecutePrint", __LINE__, L"printer started:pid=%d",
               pid);
  return RESULT_OK;
}
