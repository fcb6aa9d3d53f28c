/*
 * Keeps the update state in an ini file and the folders around it. SetWorkPath or SetConfigFile
 * binds m_profile to a file and to the UPC_INI table; row reads and writes need that first,
 * because the table pointer is null before. The Get and Set methods reach single rows through
 * ValidRow. The three job lists live in maps keyed by name, and a changed entry rewrites its whole
 * list as numbered sections, followed by the count row.
 */
#include "update/config_manager.h"

#include <cerrno>

#include "foundation/log/qvlog.h"
#include "platform/win/files.h"
#include "platform/win/module.h"

namespace upc {
namespace {

CConfigManager* g_instance = nullptr;

// Uses this and m_csModule, so it works only inside non-static members; the static CreateFolder
// cannot log with it.
#define CFG_LOG(level, fn, ...) \
  __LogOutputT(level, m_csModule, L"CConfigManager", this, fn, __LINE__, __VA_ARGS__)

// Paths arrive with '\' from configuration; the file system uses '/'.
CString Slashes(LPCWSTR path) {
  CString p = path ? path : L"";
  p.Replace(L'\\', L'/');
  return p;
}

CString Section(LPCWSTR prefix, int index) {
  CString s;
  s.Format(L"%s%d", prefix, index);
  return s;
}

CString Number(int value) {
  CString s;
  s.Format(L"%d", value);
  return s;
}

}  // namespace

// The newest object becomes the instance, even while an older one is still alive.
CConfigManager::CConfigManager(LPCWSTR module) : m_csModule(module) {
  m_csProgramPath = Slashes(win::GetProgramFolder().c_str());
  m_csProgramPath += L'/';
  g_instance = this;
}

CConfigManager::~CConfigManager() {
  // An older object that dies later must not clear the pointer to a newer one.
  if (g_instance == this) g_instance = nullptr;
}

CConfigManager* CConfigManager::GetInstance() { return g_instance; }

// Resets the ini file and the download folder too, so SetConfigFile and SetDownloadPath take
// effect only when called after it. For "/opt/upc//" the work path becomes "/opt/upc/", the ini
// file "/opt/upc/upc.ini" and the download folder "/opt/upc/installer".
void CConfigManager::SetWorkPath(LPCWSTR folder) {
  CFG_LOG('i', "CConfigManager::SetWorkPath", L"change work path to=%s", folder ? folder : L"");
  m_csWorkPath = Slashes(folder);
  m_csWorkPath.TrimRight(L'/');
  m_csWorkPath += L'/';
  m_csConfigFile = m_csWorkPath + L"upc.ini";
  CFG_LOG('i', "CConfigManager::SetWorkPath", L"set ini file=%s", m_csConfigFile.GetString());
  m_profile.SetFile(m_csConfigFile, UPC_INI, UPC_INI_COUNT);
  m_csDownloadPath = m_csWorkPath + L"installer";
  CFG_LOG('i', "CConfigManager::SetWorkPath", L"set default download path=%s", m_csDownloadPath.GetString());
  CreateFolder(m_csDownloadPath);
}

void CConfigManager::SetConfigFile(LPCWSTR path) {
  CFG_LOG('i', "CConfigManager::SetConfigFile", L"change ini file to=%s", path ? path : L"");
  m_csConfigFile = Slashes(path);
  m_profile.SetFile(m_csConfigFile, UPC_INI, UPC_INI_COUNT);
  // SetFile puts a bare name into the program folder, so the path is read back to hold the one
  // really used.
  m_csConfigFile = m_profile.GetFile();
}

void CConfigManager::SetDownloadPath(LPCWSTR folder) {
  CFG_LOG('i', "CConfigManager::SetDownloadPath", L"change download path to=%s", folder ? folder : L"");
  m_csDownloadPath = Slashes(folder);
  m_csDownloadPath.TrimRight(L'/');
  CreateFolder(m_csDownloadPath);
}

// CProfileFile indexes its table without a check, so every row access here has to pass this first.
bool CConfigManager::ValidRow(int row) const {
  if (row >= 0 && row < UPC_INI_COUNT) return true;
  __LogOutputT('e', m_csModule, L"CConfigManager", this, "CConfigManager::ValidRow", __LINE__,
               L"invalid ini=%d", row);
  return false;
}

CString CConfigManager::GetStr(int row) const {
  return ValidRow(row) ? m_profile.GetRowString(row) : CString();
}

int CConfigManager::GetInt(int row) const { return ValidRow(row) ? m_profile.GetRowInt(row) : 0; }

BOOL CConfigManager::GetBool(int row) const { return GetInt(row) != 0; }

BOOL CConfigManager::SetStr(int row, LPCWSTR value) const {
  // Null becomes an empty text, because a null value passed to the Win32 profile call would delete
  // the key.
  return ValidRow(row) ? m_profile.WriteRow(row, value ? value : L"") : FALSE;
}

BOOL CConfigManager::SetInt(int row, int value) const { return SetStr(row, Number(value)); }

BOOL CConfigManager::SetBool(int row, BOOL value) const { return SetStr(row, Number(value != 0)); }

void CConfigManager::ClearTerminateProcess() { m_mapTerminate.clear(); }

BOOL CConfigManager::AddTerminateProcess(LPCWSTR name, LPCWSTR file, int forceTerminate) {
  // A new name gets a null pointer here, which is how the lines below tell a new entry from a
  // known one.
  auto& entry = m_mapTerminate[name ? name : L""];
  if (entry && entry->file == (file ? file : L"") && entry->forceTerminate == forceTerminate) return 0;
  if (!entry) entry = std::make_unique<CTerminateProcessInfo>();
  entry->name = name;
  entry->file = file;
  entry->forceTerminate = forceTerminate;
  return WriteTerminateProcess();
}

// Sections are numbered in name order: with "b" alone it is tp0, and adding "a" makes that tp0 and
// moves "b" to tp1. That is why one change rewrites all entries.
BOOL CConfigManager::WriteTerminateProcess() {
  // Works on a copy, so the current section of m_profile stays as it was.
  CProfileFile p = m_profile;
  int i = 0;
  for (const auto& [name, info] : m_mapTerminate) {
    p.SetSection(Section(L"tp", i++));
    p.WriteString(L"name", info->name);
    p.WriteString(L"file", info->file);
    p.WriteString(L"forceTerminate", Number(info->forceTerminate));
  }
  // Sections from a longer earlier list stay in the file: after three entries shrink to one, tp1
  // and tp2 remain, and only this count tells a reader to stop at tp0.
  return SetInt(UPC_SYS_TPS, i);
}

void CConfigManager::ClearFiles() { m_mapFiles.clear(); }

BOOL CConfigManager::AddFile(LPCWSTR name, LPCWSTR src, LPCWSTR dst) {
  auto& entry = m_mapFiles[name ? name : L""];
  if (entry && entry->src == (src ? src : L"") && entry->dst == (dst ? dst : L"")) return 0;
  if (!entry) entry = std::make_unique<CCopyFileInfo>();
  entry->name = name;
  entry->src = src;
  entry->dst = dst;
  return WriteFiles();
}

// Numbers and counts its sections in the same way as WriteTerminateProcess, under "file0", "file1"
// and so on.
BOOL CConfigManager::WriteFiles() {
  CProfileFile p = m_profile;
  int i = 0;
  for (const auto& [name, info] : m_mapFiles) {
    p.SetSection(Section(L"file", i++));
    p.WriteString(L"name", info->name);
    p.WriteString(L"src", info->src);
    p.WriteString(L"dst", info->dst);
  }
  return SetInt(UPC_SYS_FILES, i);
}

void CConfigManager::ClearExecs() { m_mapExecs.clear(); }

BOOL CConfigManager::AddExec(LPCWSTR name, LPCWSTR file, LPCWSTR param) {
  auto& entry = m_mapExecs[name ? name : L""];
  if (entry && entry->file == (file ? file : L"") && entry->param == (param ? param : L"")) return 0;
  if (!entry) entry = std::make_unique<CExecInfo>();
  entry->name = name;
  entry->file = file;
  entry->param = param;
  return WriteExecs();
}

// Same scheme again, with "exec0" onwards and the count in UPC_SYS_EXECS.
BOOL CConfigManager::WriteExecs() {
  CProfileFile p = m_profile;
  int i = 0;
  for (const auto& [name, info] : m_mapExecs) {
    p.SetSection(Section(L"exec", i++));
    p.WriteString(L"name", info->name);
    p.WriteString(L"file", info->file);
    p.WriteString(L"param", info->param);
  }
  return SetInt(UPC_SYS_EXECS, i);
}

// Creates the folder; when its parent is missing, the parents first, one
// component at a time.
BOOL CConfigManager::CreateFolder(LPCWSTR path) {
  CString full = Slashes(path);
  if (full.GetLength() >= MAX_PATH) full = full.Left(MAX_PATH - 1);
  // A trailing '/' would make the last component empty; the length test keeps "/" itself.
  if (full.GetLength() > 1 && full[full.GetLength() - 1] == L'/') full = full.Left(full.GetLength() - 1);
  // Moves left while parents are missing, then right again as they are made. For "/a/b/c" with
  // only "/a" present, cut goes from 6 to 4, creates "/a/b", returns to 6 and creates the whole
  // path.
  int cut = full.GetLength();  // the part of full being created
  for (;;) {
    const CString part = full.Left(cut);
    if (CreateDirectoryW(part, nullptr)) {
      if (cut == full.GetLength()) return TRUE;
      const int next = full.Find(L'/', cut + 1);
      cut = next < 0 ? full.GetLength() : next;
      continue;
    }
    const DWORD err = GetLastError();
    // On the way back down, a folder that someone else created in the meantime counts as made.
    if (err == ERROR_ALREADY_EXISTS) {
      if (cut == full.GetLength()) return TRUE;
      const int next = full.Find(L'/', cut + 1);
      cut = next < 0 ? full.GetLength() : next;
      continue;
    }
    // Only a missing parent is worth a step to the left; other errors, such as denied access,
    // would not change.
    if (err != ERROR_PATH_NOT_FOUND && err != ERROR_FILE_NOT_FOUND) return FALSE;
    const int slash = part.ReverseFind(L'/');
    // No parent is left to try, either because the name has no '/' or because only the root
    // precedes it.
    if (slash <= 0) return FALSE;
    cut = slash;
  }
}

}  // namespace upc
