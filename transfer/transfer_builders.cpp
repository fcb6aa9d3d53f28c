// Plain upload and download tasks built from arguments and queued.
#include "data/runtime_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/files.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_manager.h"

namespace {

// Makes the path absolute under the program folder and splits it into folder and name.
void SplitLocalFile(CTransferTask& task, LPCWSTR path) {
  // Without a file manager the path is split just as it was given, so it may stay relative.
  CString full(path);
  if (CFileManager* files = CFileManager::GetInstance()) files->MakeFullPath(full);
  task.m_csLocalFile = full;
  // Both kinds of slash count, and the last one of either kind wins. For "/prog/out/up.txt" the
  // cut is at 9, which gives the folder "/prog/out" and the name "up.txt". With no slash at all
  // both searches give -1, and the whole text is the name.
  int cut = std::max(full.ReverseFind(L'/'), full.ReverseFind(L'\\'));
  task.ftLocalFolder = cut >= 0 ? full.Left(cut) : CString();
  task.ftLocalFileName = cut >= 0 ? full.Mid(cut + 1) : full;
}

}  // namespace

// Checks the arguments and the file before anything is queued, then fills in the sending side and
// leaves the rest to QueueBuiltTask. The caller's guid is written only on success, so after an
// error it still holds its old value.
DWORD CTransferManager::NewSendTask(CString& guid, LPCWSTR kind, LPCWSTR localFile, LPCWSTR protocol,
                                    LPCWSTR url, LPCWSTR user, LPCWSTR password, UINT priority,
                                    DWORD notifyKind, DWORD notifyEvent, LONG data1, LONG data2,
                                    int bManualStart) {
  MANAGER_LOG('i', "CTransferManager::NewSendTask",
              L"pszKind=%s,pszLocalFile=%s, pszProtocol=%s,bManualStart=%d", kind, localFile, protocol,
              bManualStart);
  if (!kind || !*kind) {
    MANAGER_LOG('e', "CTransferManager::NewSendTask", L"invalid kind=%s", kind);
    return RESULT_INVALID_PARAM;
  }
  if (!localFile || !*localFile) {
    MANAGER_LOG('e', "CTransferManager::NewSendTask", L"invalid file=%s", localFile);
    return RESULT_INVALID_PARAM;
  }
  // A task that is started by hand may be queued without a protocol; one that starts by itself may
  // not.
  if (!bManualStart && (!protocol || !*protocol)) {
    MANAGER_LOG('e', "CTransferManager::NewSendTask", L"invalid protocol=%s", protocol);
    return RESULT_INVALID_PARAM;
  }
  CTransferTask task;
  CString full(localFile);
  if (CFileManager* files = CFileManager::GetInstance()) files->MakeFullPath(full);
  ULONGLONG size = 0;
  // The file must exist at the time of queueing, and the size stored with the task is the one
  // found now. The path is made absolute first, so that the size is read from the same file that
  // SplitLocalFile records.
  if (!win::GetFileSizeByPath(full, &size)) {
    MANAGER_LOG('e', "CTransferManager::NewSendTask", L"invalid file =%s", localFile);
    return RESULT_INVALID_PARAM;
  }
  task.ftFileSize = static_cast<LONGLONG>(size);
  SplitLocalFile(task, localFile);
  task.ftIsSend = 1;
  task.ftFileName = task.ftLocalFileName;
  return QueueBuiltTask(task, guid, kind, protocol, url, user, password, priority, notifyKind, notifyEvent,
                        data1, data2, bManualStart);
}

// Works like NewSendTask, but the local file need not exist or even be named: an empty path means
// the download folder.
DWORD CTransferManager::NewRecvTask(CString& guid, LPCWSTR kind, LPCWSTR fileName, LPCWSTR localFile,
                                    LPCWSTR protocol, LPCWSTR url, LPCWSTR user, LPCWSTR password,
                                    UINT priority, DWORD notifyKind, DWORD notifyEvent, LONG data1,
                                    LONG data2, int bManualStart) {
  MANAGER_LOG('i', "CTransferManager::NewRecvTask",
              L"pszKind=%s,pszFileName=%s, pszLocalFile=%s, pszProtocol=%s,bManualStart=%d", kind, fileName,
              localFile, protocol, bManualStart);
  if (!kind || !*kind) {
    MANAGER_LOG('e', "CTransferManager::NewRecvTask", L"invalid kind=%s", kind);
    return RESULT_INVALID_PARAM;
  }
  if (!bManualStart && (!protocol || !*protocol)) {
    MANAGER_LOG('e', "CTransferManager::NewRecvTask", L"invalid protocol=%s", protocol);
    return RESULT_INVALID_PARAM;
  }
  CTransferTask task;
  CString local(localFile);
  // Trimmed before the test, so a path of blanks counts as no path.
  local.Trim();
  if (!local.IsEmpty()) {
    SplitLocalFile(task, local);
  } else {
    CFileManager* files = CFileManager::GetInstance();
    // The name given for the file also becomes the local name here. Without a file manager the
    // folder stays empty.
    task.ftLocalFolder = files ? files->GetDownloadDir() : L"";
    task.ftLocalFileName = fileName;
    task.InitLoad();
  }
  MANAGER_LOG('d', "CTransferManager::NewRecvTask", L"parser local folder=%s,file=%s",
              static_cast<LPCWSTR>(task.ftLocalFolder), static_cast<LPCWSTR>(task.ftLocalFileName));
  task.ftIsSend = 0;
  // Set in both cases and independent of the local name: with the local path "rx/a.bin" and the
  // file name "b.bin", ftLocalFileName is "a.bin" and ftFileName is "b.bin".
  task.ftFileName = fileName;
  return QueueBuiltTask(task, guid, kind, protocol, url, user, password, priority, notifyKind, notifyEvent,
                        data1, data2, bManualStart);
}

// The common end of both builders. The local file, the direction and the file name must already be
// in the task; this adds the owner, the address, the account and the notification, then queues it.
// Without a runtime manager the owner ids keep the values the task was made with.
DWORD CTransferManager::QueueBuiltTask(CTransferTask& task, CString& guid, LPCWSTR kind, LPCWSTR protocol,
                                       LPCWSTR url, LPCWSTR user, LPCWSTR password, UINT priority,
                                       DWORD notifyKind, DWORD notifyEvent, LONG data1, LONG data2,
                                       int bManualStart) {
  // The row belongs to the business and the salesperson at the till.
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance()) {
    task.ftBusinessId = runtime->GetBusinessId();
    task.ftUserId = runtime->GetSalerId();
  }
  task.SetManualStart(bManualStart);
  task.ftKind = kind;
  // The lease keeper's Claim changes only rows that are in this status, so a task stored with
  // another one could not be claimed.
  task.ftStatus = L"WAIT";
  task.ftPriority = priority;
  task.ftProtocol = protocol;
  task.ftUrl = url;
  task.ftUser = user;
  task.ftPwd = password;
  task.SetNotifyEvent(notifyKind, notifyEvent, data1, data2);
  // Made before NewTask, so the task already has its guid when it is queued. The same guid goes
  // back to the caller and is what the start and stop calls take.
  task.CreateFileGuid();
  DWORD ret = NewTask(&task);
  if (ret == RESULT_OK) guid = task.ftGuid;
  return ret;
}
