// Filling print objects from print templates and handing them to the printer program.
#include "printing/print_handover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>

#include "data/data_manager.h"
#include "data/records/print_template.h"
#include "data/runtime_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/path_encoding.h"
#include "platform/win/process.h"
#include "printing/data_filter_order.h"
#include "printing/print_exit_codes.h"
#include "printing/print_manager_log.h"
#include "printing/print_object.h"
#include "printing/print_record_columns.h"

namespace pelkprint {

namespace {

// The size test comes first: for a shorter text the subtraction would wrap round and substr would
// throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The cashier shows the thread's last error.
DWORD FileFailure() {
  PELKSetLastError(RESULT_FILE_ERROR, L"%s", L"打印文件写入失败！");
  return RESULT_FILE_ERROR;
}

}  // namespace

// The record serves as the query: the id alone goes into the where mask, all other columns into
// the field mask. Id 0 is answered without asking the data manager.
DWORD ReadPrintTemplate(UINT templateId, CPrintTemplate& printTemplate) {
  if (templateId == 0) return RESULT_NOT_EXIST;
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // Both masks are worked out on the first call and kept for later ones.
  static const ULONGLONG kId = ColumnBits(CPrintTemplate::GetFieldDefine(), {L"id"});
  static const ULONGLONG kAll = AllColumnBits(CPrintTemplate::GetFieldDefine());
  printTemplate.id = templateId;
  printTemplate.m_ullMask = kAll & ~kId;
  printTemplate.m_ullWhere = kId;
  return data->GetPrintTemplate(printTemplate);
}

// The id always narrows the filter, the type only when one is given; a null type matches the order
// whatever its type.
void NameOrder(COrderFilter& filter, UINT orderId, LPCTSTR lpszType) {
  COrder order;
  order.id = orderId;
  order.m_ullMask = OrderCol::id;
  order.m_ullWhere = OrderCol::id;
  if (lpszType != nullptr) {
    order.oType = lpszType;
    order.m_ullMask |= OrderCol::oType;
    order.m_ullWhere |= OrderCol::oType;
  }
  filter.SetFilter(order);
}

// A printer passed by the caller wins over the template's. Only null falls back to the template:
// an empty name is set as it is. The font face is not touched, so the object keeps its own.
void ApplyPrintTemplate(CPrintObject& object, const CPrintTemplate& printTemplate, LPCTSTR lpszPrinter) {
  object.SetPrinter(lpszPrinter != nullptr ? lpszPrinter : static_cast<LPCTSTR>(printTemplate.ptPrinter));
  if (printTemplate.ptIsCustomPage)
    object.SetCustomPageSize(CSize(printTemplate.ptPageWidth, printTemplate.ptPageHeight));
  else
    object.SetStandardPageSize(printTemplate.ptPageSize);
  object.SetFontSize(printTemplate.ptFontSize);
  object.SetPageSpace(printTemplate.ptPageSpace);
  object.SetRowSpace(printTemplate.ptRowSpace);
  object.SetColumnSpace(printTemplate.ptColumnSpace);
  object.SetBarcodePenWidth(printTemplate.ptBarcodePen);
  object.SetTemplate(printTemplate.ptTemplate);
}

// Each of the three names is set on its own; where the runtime has no such record, the object
// keeps the value it had.
void ApplyRuntimeHeader(CPrintObject& object) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (runtime == nullptr) return;
  if (const CBusiness* business = runtime->GetBusiness()) object.SetBusiness(business->bName);
  if (const CStation* station = runtime->GetStation()) object.SetStation(station->sDisplay);
  if (const CCashier* cashier = runtime->GetCashier()) object.SetCashier(cashier->cName);
}

// The folder must exist and belong to the effective user before its mode is changed. All twelve
// mode bits are compared, so 0755 and 01700 are both set to 0700. The folder name is filled in
// even when the answer is false.
bool PrivateTempFolder(CString& folder) {
  const char* const fn = "CPrintManager::PrivateTempFolder";
  CFileManager* files = CFileManager::GetInstance();
  if (files == nullptr) {
    PRINT_MANAGER_LOG0('e', fn, L"no file manager");
    return false;
  }
  folder = files->GetTempDir();
  const std::string native = win::NativePath(static_cast<LPCTSTR>(folder));
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    PRINT_MANAGER_LOG0('e', fn, L"temp folder unusable:folder=%s,errno=%d", static_cast<LPCTSTR>(folder),
                       errno);
    return false;
  }
  // Print files name orders and people: nobody else reads or plants them.
  if ((st.st_mode & 07777) != 0700 && chmod(native.c_str(), 0700) != 0) {
    PRINT_MANAGER_LOG0('e', fn, L"temp folder not private:folder=%s,errno=%d", static_cast<LPCTSTR>(folder),
                       errno);
    return false;
  }
  return true;
}

namespace {

// A print file nobody will read: left behind it would only disclose the order.
void RemovePrintFile(const char* fn, const CString& path) {
  // A file that is already gone is the wanted result and is not logged.
  if (unlink(win::NativePath(static_cast<LPCTSTR>(path)).c_str()) != 0 && errno != ENOENT)
    PRINT_MANAGER_LOG0('w', fn, L"remove print file fail:file=%s,errno=%d", static_cast<LPCTSTR>(path),
                       errno);
}

// HandOver's work; with phProcess the started program's handle is left there.
DWORD StartPrinter(CPrintObject& object, HWND hOwner, CString& path, HANDLE* phProcess) {
  const char* const fn = "CPrintManager::HandOver";
  CString folder;
  if (!PrivateTempFolder(folder)) return FileFailure();
  // PrivateTempFolder fails without a file manager, so the instance is not tested again here. It
  // must also run before the save, so that the file is written into a folder already closed to
  // others.
  CFileManager::GetInstance()->MakeTempFile(PELK_PRINT_FILE_EXTENSION, path);
  const DWORD saved = object.SaveFile(path);
  if (saved != RESULT_OK) {
    PRINT_MANAGER_LOG0('e', fn, L"write print file fail:ret=%d,file=%s", saved, static_cast<LPCTSTR>(path));
    // Every failure to write reaches the caller as the one file error; the code from SaveFile is
    // only in the log.
    return FileFailure();
  }
  const DWORD started = CFileManager::GetInstance()->ExecutePrint(hOwner, path, CFileManager::kPrintDirectly,
                                                                  CFileManager::kQuitAfterwards, phProcess);
  if (started != RESULT_OK) {
    PRINT_MANAGER_LOG0('e', fn, L"start printer fail:ret=%d,file=%s", started, static_cast<LPCTSTR>(path));
    RemovePrintFile(fn, path);
    // The cashier reads the reason; the start's own text is for the log.
    PELKSetLastError(started, L"%s", L"打印程序未能启动！");
    return started;
  }
  // The file stays in place, as the program just started may not have read it yet.
  return RESULT_OK;
}

}  // namespace

// RESULT_OK means that the program was started, not that anything was printed. Use CPrintRun where
// the outcome matters.
DWORD HandOver(CPrintObject& object, HWND hOwner) {
  CString path;
  return StartPrinter(object, hOwner, path, nullptr);
}

CPrintRun::~CPrintRun() {
  // A program still running prints on by itself; only the handle goes.
  if (m_hProcess != nullptr) CloseHandle(m_hProcess);
}

// One run at a time: while a handle is held, also after a Wait that timed out, a new start is
// refused. The exit code is reset first, so a failed start does not show the code of the run
// before.
DWORD CPrintRun::Start(CPrintObject& object, HWND hOwner) {
  if (m_hProcess != nullptr) return RESULT_INVALID_OPERATION;
  m_nExitCode = kNoExit;
  return StartPrinter(object, hOwner, m_strFile, &m_hProcess);
}

// A wait that times out keeps the handle, so Wait can be called again. Once the program's end is
// seen the handle is gone, and a further Wait is an invalid operation.
DWORD CPrintRun::Wait(DWORD ms) {
  const char* const fn = "CPrintManager::WaitPrinter";
  if (m_hProcess == nullptr) return RESULT_INVALID_OPERATION;
  if (WaitForSingleObject(m_hProcess, ms) != WAIT_OBJECT_0) {
    // It may print yet: its file stays for it (the day-old clean-up takes it).
    PRINT_MANAGER_LOG0('e', fn, L"printer did not end:ms=%u,file=%s", ms, static_cast<LPCTSTR>(m_strFile));
    return RESULT_OPERATION_FAILED;
  }
  DWORD code = 0;
  const BOOL known = GetExitCodeProcess(m_hProcess, &code);
  CloseHandle(m_hProcess);
  m_hProcess = nullptr;
  // An exit code that cannot be read counts as a failed print, so it never passes for success.
  m_nExitCode = known ? static_cast<int>(code) : PELK_PRINTER_PRINT_FAILED;
  if (m_nExitCode == PELK_PRINTER_OK) return RESULT_OK;
  PRINT_MANAGER_LOG0('e', fn, L"printer failed:exit=%d,file=%s", m_nExitCode,
                     static_cast<LPCTSTR>(m_strFile));
  RemovePrintFile(fn, m_strFile);
  return RESULT_OPERATION_FAILED;
}

int RemoveOldPrintFiles(LPCTSTR lpszFolder, LONGLONG maxAgeSeconds) {
  const char* const fn = "CPrintManager::RemoveOldPrintFiles";
  const std::string native = win::NativePath(lpszFolder);
  // Looking at and deleting entries goes through this one descriptor, so both act on the same
  // folder even if its path is renamed meanwhile.
  const int dirFd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    // From a successful fdopendir on, the descriptor belongs to dir and closedir closes it; only
    // this failure has to close it here.
    close(dirFd);
    return 0;
  }
  const std::string extension = win::NativePath(PELK_PRINT_FILE_EXTENSION);
  // With a time of 1000000 and an age of 86400 the cutoff is 913600: a file changed at 913599
  // goes, one changed at 913600 stays.
  const LONGLONG cutoff = static_cast<LONGLONG>(std::time(nullptr)) - maxAgeSeconds;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!EndsWith(name, extension)) continue;
    struct stat st {};
    // Regular files only, never followed through a link.
    if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (static_cast<LONGLONG>(st.st_mtime) >= cutoff) continue;
    if (unlinkat(dirFd, entry->d_name, 0) == 0)
      ++removed;
    else
      PRINT_MANAGER_LOG0('w', fn, L"remove old print file fail:errno=%d", errno);
  }
  closedir(dir);
  return removed;
}

}  // namespace pelkprint
