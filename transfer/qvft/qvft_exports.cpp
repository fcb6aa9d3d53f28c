// The 23 exported functions: thin calls into the manager.
#include <stddef.h>
#include <string.h>

#include "runtime/zul_sys.h"
#include "transfer/qvft/qvft.h"
#include "transfer/qvft/qvft_cloud_task.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_task.h"

// The record is read by callers built with other compilers: every 64-bit
// field on an 8-byte boundary, the head in its place.
static_assert(offsetof(WQEVENT, event) == 0);
// Callers read these members at fixed positions, so an added or reordered field has to keep the
// sizes on multiples of 8; the build stops here otherwise.
static_assert(offsetof(WQEVENT, u.start.fileSize) % 8 == 0 &&
              offsetof(WQEVENT, u.start.currentSize) % 8 == 0);
static_assert(offsetof(WQEVENT, u.header.fileSize) % 8 == 0 &&
              offsetof(WQEVENT, u.header.currentSize) % 8 == 0);
static_assert(offsetof(WQEVENT, u.read.currentSize) % 8 == 0 &&
              offsetof(WQEVENT, u.data.currentSize) % 8 == 0);
static_assert(offsetof(WQEVENT, u.end.fileSize) % 8 == 0 && offsetof(WQEVENT, u.end.currentSize) % 8 == 0);
static_assert(offsetof(WQEVENT, u.cloudUpload.fileSize) % 8 == 0 &&
              offsetof(WQEVENT, u.cloudUpload.currentSize) % 8 == 0);
// These two fix the order as well as the alignment: a member moved past its neighbour would shift
// what callers read.
static_assert(offsetof(WQEVENT, u.start.unused) < offsetof(WQEVENT, u.start.fileSize));
static_assert(offsetof(WQEVENT, u.end.result) < offsetof(WQEVENT, u.end.error));

namespace {

constexpr const char* kClass = "wqapi";

CFileManager* Manager() { return CFileManager::GetInstance(); }

// Assigning a null pointer to a std::string is undefined and formatting one with %s is not
// portable, so null becomes an empty text before either happens.
const char* Safe(const char* text) { return text != nullptr ? text : ""; }

// What every transfer the exports start is given; localFile null for a
// download into memory.
void Describe(CFileTransferTask& task, const char* id, int upload, const char* localFile, uint32_t flags,
              WQEventCallback callback, void* userData) {
  task.m_strGuid = Safe(id);
  task.m_bIsUpload = upload;
  // A download with a null localFile skips both setters: the folder the constructor took from the
  // manager stays, and the name is empty until a reply header supplies one. An upload goes through
  // its setter even with null, which gives an empty path that fails when the file is opened.
  if (localFile != nullptr || upload) {
    if (upload)
      task.SetUploadFile(Safe(localFile));
    else
      task.SetDownloadFile(Safe(localFile));
  }
  task.m_nFlags = flags;
  // A null callback is allowed: Fire then returns 0, which counts as "not handled". userData is
  // only handed back with the events, so what it points to has to outlive the transfer.
  task.m_pCallback = callback;
  task.m_pUserData = userData;
}

}  // namespace

// Declares a local object with a fixed name, so a scope can hold just one. Its "OUT" line is
// written when the scope ends, after the manager call in the return statement has finished.
#define WQ_TRACE(function, ...) QVFT_TRACE(kClass, function, __VA_ARGS__)

extern "C" {

int32_t wqCheckStartNextTask(void) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqCheckStartNextTask", "IN");
  return static_cast<int32_t>(manager->CheckStartNextTask());
}

int32_t wqCleanup(void) {
  // The manager is fetched outside the inner braces because the return below still needs it after
  // the trace object is gone.
  CFileManager* manager = Manager();
  { WQ_TRACE("wqCleanup", "IN"); }
  // Its last step closes the logger's files: the trace pair comes before it.
  return manager->Cleanup();
}

// The result is 0 whether an id was made or not, so the buffer's text is the only sign: "0" means
// that no id could be created. A null buffer is accepted and nothing is written.
int32_t wqCreateId(char* buffer) {
  Manager();
  WQ_TRACE("wqCreateId", "IN");
  if (buffer == nullptr) return 0;
  // Callers give room for at least 34 bytes.
  if (zul_create_guid(buffer, 34) != 0) strcpy(buffer, "0");
  return 0;
}

int32_t wqDeleteTask(const char* id) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqDeleteTask", "id=%s", Safe(id));
  return static_cast<int32_t>(manager->DeleteTask(Safe(id)));
}

// The local task serves as a description and is destroyed on return. Its texts are std::string
// copies, so the caller may free the arguments afterwards. The trace names the id and path but
// leaves out the URL and the account.
int32_t wqFtpDownloadFile(const char* id, const char* url, const char* localPath, const char* user,
                          const char* password, uint32_t flags, WQEventCallback callback, void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqFtpDownloadFile", "id=%s,path=%s", Safe(id), Safe(localPath));
  CFileTransferTask task(manager);
  Describe(task, id, 0, localPath, flags, callback, userData);
  task.m_strProtocol = "ftp";
  task.m_strUrl = Safe(url);
  task.m_strUser = Safe(user);
  task.m_strPassword = Safe(password);
  return static_cast<int32_t>(manager->NewTask(task));
}

int32_t wqFtpUploadFile(const char* id, const char* url, const char* localFile, const char* user,
                        const char* password, uint32_t flags, WQEventCallback callback, void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqFtpUploadFile", "id=%s,path=%s", Safe(id), Safe(localFile));
  CFileTransferTask task(manager);
  // The 1 marks an upload, which later selects OnUpload and the end-of-upload event; the other
  // settings match the FTP download.
  Describe(task, id, 1, localFile, flags, callback, userData);
  task.m_strProtocol = "ftp";
  task.m_strUrl = Safe(url);
  task.m_strUser = Safe(user);
  task.m_strPassword = Safe(password);
  return static_cast<int32_t>(manager->NewTask(task));
}

// With no file open, the WQ_EVENT_DATA callback is the only consumer. It has to return nonzero and
// set handled to the full length: for a block of 4096 bytes, any value but 4096 makes libcurl end
// the transfer with a write error.
int32_t wqHttpDownloadData(const char* id, const char* url, uint32_t flags, WQEventCallback callback,
                           void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqHttpDownloadData", "pszUrl=%s", Safe(url));
  CFileTransferTask task(manager);
  // The flag is added whatever the caller passed, since it is what keeps OnDownload from opening a
  // temporary file.
  Describe(task, id, 0, nullptr, flags | WQ_FLAG_DATA_ONLY, callback, userData);
  task.m_strProtocol = "http";
  task.m_strUrl = Safe(url);
  return static_cast<int32_t>(manager->NewTask(task));
}

int32_t wqHttpDownloadFile(const char* id, const char* url, const char* localPath, uint32_t flags,
                           WQEventCallback callback, void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqHttpDownloadFile", "id=%s,path=%s", Safe(id), Safe(localPath));
  CFileTransferTask task(manager);
  Describe(task, id, 0, localPath, flags, callback, userData);
  // This text picks the protocol class and not the URL's scheme: CreateProtocol makes a
  // CHttpProtocol for "http" and "https" alike.
  task.m_strProtocol = "http";
  task.m_strUrl = Safe(url);
  return static_cast<int32_t>(manager->NewTask(task));
}

// CHttpProtocol overrides only the download step, so an attempt made through it for an upload ends
// with the inherited result 21 and the matching error text.
int32_t wqHttpUploadFile(const char* id, const char* url, const char* localFile, uint32_t flags,
                         WQEventCallback callback, void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqHttpUploadFile", "id=%s,path=%s", Safe(id), Safe(localFile));
  CFileTransferTask task(manager);
  Describe(task, id, 1, localFile, flags, callback, userData);
  task.m_strProtocol = "http";
  task.m_strUrl = Safe(url);
  return static_cast<int32_t>(manager->NewTask(task));
}

int32_t wqInitialize(const char* workPath) {
  CFileManager* manager = Manager();
  // The default module is set first, so the trace lands in it.
  zul_log_init("qvft");
  WQ_TRACE("wqInitialize", "path=%s", Safe(workPath));
  // workPath goes on as it came, so the manager can tell null from an empty path; only the trace
  // replaces null. The result of this export is 0 in any case.
  manager->Initialize(workPath);
  return 0;
}

// The file is named by a cloud id, so neither protocol nor URL is set here, and the task goes
// through NewPelkTask instead of NewTask.
int32_t wqPelkDownloadFile(const char* id, const char* cloudGuid, const char* localPath, uint32_t flags,
                           WQEventCallback callback, void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqPelkDownloadFile", "id=%s,path=%s", Safe(id), Safe(localPath));
  CPelkFileTask task(manager);
  Describe(task, id, 0, localPath, flags, callback, userData);
  task.m_strCloudGuid = Safe(cloudGuid);
  return static_cast<int32_t>(manager->NewPelkTask(task));
}

int32_t wqPelkSetAccount(const char* account, const char* password) {
  CFileManager* manager = Manager();
  // Logs only "IN", which keeps the account and password out of the trace.
  WQ_TRACE("wqPelkSetAccount", "IN");
  manager->SetAccount(Safe(account), Safe(password));
  return 0;
}

int32_t wqPelkSetApi(const char* baseUrl) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqPelkSetApi", "pszUrl=%s", Safe(baseUrl));
  manager->PelkSetApiBaseUrl(Safe(baseUrl));
  return 0;
}

int32_t wqPelkSetAppid(const char* appid) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqPelkSetAppid", "pszAppid=%s", Safe(appid));
  manager->SetAppid(Safe(appid));
  return 0;
}

int32_t wqPelkUploadFile(const char* id, const char* localFile, uint32_t flags, WQEventCallback callback,
                         void* userData) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqPelkUploadFile", "id=%s,path=%s", Safe(id), Safe(localFile));
  CPelkFileTask task(manager);
  // No cloud id is set for an upload; the caller supplies just the local file.
  Describe(task, id, 1, localFile, flags, callback, userData);
  return static_cast<int32_t>(manager->NewPelkTask(task));
}

// The number counts attempts, the first included: 3 allows at most three runs in DoTransfer. Tasks
// copy it when they are constructed, so existing ones keep their old limit.
int32_t wqSetDefaultMaxRetry(int32_t count) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetDefaultMaxRetry", "count=%d", count);
  manager->m_nDefaultMaxRetry = static_cast<uint32_t>(count);
  return count;
}

// Also copied at construction. CreateProtocol divides by 1000 and drops the rest, so 1500 becomes
// 1 second; 0 leaves the protocol object's own timeout in force.
int32_t wqSetDefaultTimeout(int32_t milliseconds) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetDefaultTimeout", "timeout=%d", milliseconds);
  manager->m_nDefaultTimeout = static_cast<uint32_t>(milliseconds);
  return milliseconds;
}

int32_t wqSetDownloadDirPath(const char* folder) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetDownloadDirPath", "path=%s", Safe(folder));
  manager->SetDownloadDirPath(Safe(folder));
  return 0;
}

// Attempts already running keep their proxy, because ApplyProxy copies the settings into each HTTP
// protocol object when it is created.
int32_t wqSetProxy(int32_t use, const char* host, int32_t port) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetProxy", "use=%d", use);
  manager->SetProxy(use, Safe(host), port);
  return 0;
}

int32_t wqSetProxyUser(const char* user, const char* password) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetProxyUser", "IN");
  manager->SetProxyUser(Safe(user), Safe(password));
  return 0;
}

int32_t wqSetWorkPath(const char* workPath) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqSetWorkPath", "path=%s", Safe(workPath));
  // Unlike the ids and folders in other exports, the path is passed without Safe, so null reaches
  // the manager as null.
  return static_cast<int32_t>(manager->SetWorkPath(workPath));
}

int32_t wqStartTask(const char* id) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqStartTask", "id=%s", Safe(id));
  return static_cast<int32_t>(manager->StartTask(Safe(id)));
}

// The id is the one given when the transfer was created; null is looked up as an empty id.
int32_t wqStopTask(const char* id) {
  CFileManager* manager = Manager();
  WQ_TRACE("wqStopTask", "id=%s", Safe(id));
  return static_cast<int32_t>(manager->StopTask(Safe(id)));
}

}  // extern "C"
