/*
 * Runs one upload or download on its own thread, with retries, and reports progress through the
 * caller's callback. StartTransfer launches DoTransfer, which makes a new protocol object per
 * attempt and calls OnUpload or OnDownload; libcurl then calls back into OnRecvHeader, OnReadData
 * and OnWriteData on that thread. A download to disk collects in a temporary file named after the
 * task id, is resumed from its length, and is renamed when complete. StopTransfer sets a flag that
 * the data callbacks check, then joins the thread.
 */
#include "transfer/qvft/qvft_task.h"

#include <errno.h>
#include <stdarg.h>
#include <string.h>
#include <unistd.h>

#include "foundation/helpers/text_helpers.h"
#include "foundation/kit/string_helpers.h"
#include "platform/win/codepage.h"
#include "runtime/zul_sys.h"
#include "transfer/failure_text.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_paths.h"

namespace {

constexpr const char* kClass = "CFileTransferTask";
// Shared by all tasks and atomic, because transfer threads read it while another thread may set
// it.
std::atomic<int> g_retryPauseMs{2000};

}  // namespace

void CFileTransferTask::SetRetryPauseMs(int ms) { g_retryPauseMs = ms; }

// Reads the code and text from the protocol object, so it has to run before DoTransfer resets that
// object.
void CFileTransferTask::SetTransportError(const char* what, uint32_t result) {
  const int code = m_pProtocol->GetLastCode();
  QVFT_LOG('e', kClass, "CFileTransferTask::SetTransportError", "[%u]transfer failed:result=%u,(%d)%s",
           m_nLogNumber, result, code, m_pProtocol->GetLastText().c_str());
  // No libcurl failure: the protocol itself has no such operation.
  const CString text = code == 0 && result == WQ_E_NOT_SUPPORTED ? PelkFailureText(result, L"不支持的操作")
                                                                 : PelkTransportFailureText(code);
  m_strError = std::string(what ? what : "") + win::ToUtf8(text.GetString());
}

// The result is cut at 2047 bytes; vsnprintf terminates it in any case.
std::string CFileTransferTask::Text(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return buffer;
}

// Takes the manager's defaults as they are now; later changes to them do not reach this task.
CFileTransferTask::CFileTransferTask(CFileManager* manager) : m_pManager(manager) {
  m_nMaxRetry = manager->m_nDefaultMaxRetry;
  m_nTimeout = manager->m_nDefaultTimeout;
  m_strFolderPath = manager->DownloadFolder();
}

// Copies the description and progress but none of the running state: thread, protocol object, open
// file, stop flag, attempt count and temporary path start afresh. The list is kept by hand, so a
// new member that describes the transfer has to be added here.
CFileTransferTask::CFileTransferTask(const CFileTransferTask& other) : CFileTransferTask(other.m_pManager) {
  m_nPriority = other.m_nPriority;
  m_bIsUpload = other.m_bIsUpload;
  m_nFileSize = other.m_nFileSize;
  m_nCurrentSize = other.m_nCurrentSize;
  m_nResult = other.m_nResult;
  m_nFlags = other.m_nFlags;
  m_strError = other.m_strError;
  m_strGuid = other.m_strGuid;
  m_strKind = other.m_strKind;
  m_strProtocol = other.m_strProtocol;
  m_strUrl = other.m_strUrl;
  m_strUser = other.m_strUser;
  m_strPassword = other.m_strPassword;
  m_strMime = other.m_strMime;
  m_strFileName = other.m_strFileName;
  m_strFolderPath = other.m_strFolderPath;
  m_strFilePath = other.m_strFilePath;
  m_strTaskFilePath = other.m_strTaskFilePath;
  m_nMaxRetry = other.m_nMaxRetry;
  m_nTimeout = other.m_nTimeout;
  m_pCallback = other.m_pCallback;
  m_pUserData = other.m_pUserData;
}

CFileTransferTask::~CFileTransferTask() {
  // The thread has to end before the file is closed, as its callbacks use the handle; destroying a
  // std::thread that is still joinable would end the program.
  StopTransfer(false);
  CloseFile();
}

// The return value is the callback's answer, with 0 for "not handled". The id points into the
// task, so a callback that wants to keep it must copy the text.
int32_t CFileTransferTask::Fire(WQEVENT& event) const {
  if (m_pCallback == nullptr) return 0;
  event.id = m_strGuid.c_str();
  event.userData = m_pUserData;
  return m_pCallback(&event);
}

void CFileTransferTask::CloseFile() {
  if (m_pOpenFile != nullptr) {
    fclose(m_pOpenFile);
    // Clearing the pointer makes further calls harmless; one attempt can reach this from its own
    // end, from OnEndTransfer and from the destructor.
    m_pOpenFile = nullptr;
  }
}

void CFileTransferTask::SetDownloadFile(const char* localPath) {
  QVFT_LOG('i', kClass, "CFileTransferTask::SetDownloadFile", "pszLocalFile=%s", localPath);
  const char* given = localPath != nullptr ? localPath : "";
  // One byte replaces one byte, so the result is no longer than the input and this buffer with its
  // terminator is enough.
  std::string path(strnlen(given, 1024) + 1, '\0');
  char cut[1025];
  snprintf(cut, sizeof(cut), "%s", given);
  QVStrReplaceA(path.data(), cut, "\\", "/");
  m_strFilePath = QvftTrimPath(path.c_str());
  // "a\b\c.txt" becomes "a/b/c.txt", then folder "a/b" and name "c.txt". If the whole path is an
  // existing folder, the name stays empty and is taken from the reply.
  if (!m_strFilePath.empty()) QvftSplitPath(m_strFilePath, m_strFolderPath, m_strFileName);
  // A bare file name makes the split clear the folder, so the default has to be put back.
  if (m_strFolderPath.empty()) m_strFolderPath = m_pManager->DownloadFolder();
  QVFT_LOG('i', kClass, "CFileTransferTask::SetDownloadFile", "filename=%s,folder=%s,path=%s",
           m_strFileName.c_str(), m_strFolderPath.c_str(), m_strFilePath.c_str());
}

// Keeps backslashes as given and sets no default folder: the file is opened by the trimmed path
// itself.
void CFileTransferTask::SetUploadFile(const char* localFile) {
  m_strFilePath = QvftTrimPath(localFile);
  QvftSplitPath(m_strFilePath, m_strFolderPath, m_strFileName);
  QVFT_LOG('i', kClass, "CFileTransferTask::SetUploadFile", "filename=%s,folder=%s,path=%s",
           m_strFileName.c_str(), m_strFolderPath.c_str(), m_strFilePath.c_str());
}

uint32_t CFileTransferTask::StartTransfer() {
  if (m_bThreadRunning) {
    QVFT_LOG('e', kClass, "CFileTransferTask::StartTransfer", "transfer thread already running!");
    return WQ_E_RUNNING;
  }
  // Assigning a new thread to one that is still joinable would call std::terminate.
  if (m_thread.joinable()) m_thread.join();  // ended on its own; collect it
  m_bStop = 0;
  // Set before the thread exists: set afterwards, it could overwrite the false written by a
  // transfer that had already ended.
  m_bThreadRunning = true;
  try {
    m_thread = std::thread(&CFileTransferTask::ThreadMain, this);
  } catch (const std::system_error& e) {
    m_bThreadRunning = false;
    QVFT_LOG('e', kClass, "CFileTransferTask::StartTransfer", "create transfer thread failed:ret=%d",
             e.code().value());
    return WQ_E_THREAD;
  }
  return 0;
}

void CFileTransferTask::ThreadMain() {
  QVFT_LOG('i', kClass, "CFileTransferTask::ThreadMain", "Enter: p=%p", static_cast<void*>(this));
  DoTransfer();
  m_bThreadRunning = false;
}

// Waits for the thread, so it must not run on the transfer thread itself. With no thread it only
// resets the flag and, if asked, saves.
void CFileTransferTask::StopTransfer(bool save) {
  if (m_thread.joinable()) {
    QVFT_LOG('i', kClass, "CFileTransferTask::StopTransfer", "wait transfer thread complete...");
    m_bStop = 1;
    m_thread.join();
    QVFT_LOG('i', kClass, "CFileTransferTask::StopTransfer", "close transfer thread success");
  }
  m_bStop = 0;
  // OnEndTransfer has deleted the task file of a finished transfer; saving here would bring it
  // back.
  if (save && m_nTransferState != kDone) SaveTaskFile();
}

void CFileTransferTask::DoTransfer() {
  QVFT_TRACE(kClass, "CFileTransferTask::DoTransfer", "guid=%s", m_strGuid.c_str());
  m_nTransferState = kTransferring;
  m_nAttempts = 0;
  WQEVENT start{};
  start.event = WQ_EVENT_START;
  start.u.start.fileSize = m_nFileSize;
  start.u.start.currentSize = m_nCurrentSize;
  Fire(start);

  // Counts attempts, the first included; with a limit of 0 none is made and only the start and end
  // events are sent.
  while (m_nAttempts < m_nMaxRetry) {
    uint32_t result = CreateProtocol();
    if (result == 0) result = m_bIsUpload ? OnUpload() : OnDownload();
    m_nResult = result;
    OnEndTransfer(result);
    // Each attempt gets a new object, so the discard and abort flags of a refused reply cannot
    // affect the next one.
    m_pProtocol.reset();
    if (result == 0) break;
    ++m_nAttempts;
    QVFT_LOG('i', kClass, "CFileTransferTask::DoTransfer", "[%d]retry %d/%d after 2 senonds", m_nLogNumber,
             m_nAttempts, m_nMaxRetry);
    zul_sleep(g_retryPauseMs);
  }

  WQEVENT end{};
  end.event = m_bIsUpload ? WQ_EVENT_END_UPLOAD : WQ_EVENT_END_DOWNLOAD;
  end.u.end.result = m_nResult;
  // These texts belong to the task and are valid for the duration of the callback.
  end.u.end.error = m_strError.c_str();
  end.u.end.fileName = m_strFileName.c_str();
  end.u.end.filePath = m_strFilePath.c_str();
  end.u.end.fileSize = m_nFileSize;
  end.u.end.currentSize = m_nCurrentSize;
  if (Fire(end) != 0) return;  // the caller keeps the task where it is
  if (m_nTransferState == kDone)
    m_pManager->DeleteTask(m_strGuid.c_str());
  else
    m_pManager->StopTask(m_strGuid.c_str());
}

// The protocol text alone decides the class. An unknown one sets the error text itself, since
// there is no protocol object to ask for it.
uint32_t CFileTransferTask::CreateProtocol() {
  if (m_strProtocol == "ftp") {
    m_pProtocol = std::make_unique<CFtpProtocol>(this);
  } else if (m_strProtocol == "http" || m_strProtocol == "https") {
    // Both keep libcurl's certificate and host checks on.
    m_pProtocol = std::make_unique<CHttpProtocol>(this);
    m_pManager->ApplyProxy(m_pProtocol.get());
  } else {
    QVFT_LOG('e', kClass, "CFileTransferTask::CreateProtocol", "[%u]unsupport protocol=%s", m_nLogNumber,
             m_strProtocol.c_str());
    m_strError = "not support protocol";
    m_nResult = WQ_E_INVALID;
    return WQ_E_INVALID;
  }
  m_pProtocol->SetUrl(m_strUrl);
  m_pProtocol->SetAccount(m_strUser.c_str(), m_strPassword.c_str());
  // Milliseconds to whole seconds; 0 keeps the timeout the protocol object was built with.
  if (m_nTimeout != 0) m_pProtocol->m_nTimeout = m_nTimeout / 1000;
  QVFT_LOG('i', kClass, "CFileTransferTask::CreateProtocol", "[%d]timeout=%ld seconds", m_nLogNumber,
           m_pProtocol->m_nTimeout);
  return 0;
}

uint32_t CFileTransferTask::OnUpload() {
  const char* kFn = "CFileTransferTask::OnUpload";
  QVFT_LOG('i', kClass, kFn, "[%u]local file=%s", m_nLogNumber, m_strFilePath.c_str());
  m_nResult = 0;
  m_pOpenFile = fopen(m_strFilePath.c_str(), "rb");
  if (m_pOpenFile == nullptr) {
    const int err = errno;
    QVFT_LOG('e', kClass, kFn, "[%u]Open file fail:file=%s,errno=%d", m_nLogNumber, m_strFilePath.c_str(),
             err);
    m_strError = Text("open file fail:errno=%d", err);
    return WQ_E_OPEN_FILE;
  }
  // Uploads do not resume: each attempt opens the file again and sends it from byte 0.
  m_nCurrentSize = 0;
  m_nFileSize = PELKGetFileLength(fileno(m_pOpenFile));
  m_pProtocol->SetUploadFile(m_pOpenFile, m_nFileSize);
  m_pProtocol->m_nOffset = 0;
  const uint32_t result = m_pProtocol->StartUpload();
  if (result != 0) SetTransportError("上传失败：", result);
  CloseFile();
  return result;
}

// The id as name lets a later attempt find the part already received. Lying in the target folder,
// it can normally be renamed without crossing file systems.
uint32_t CFileTransferTask::OpenTempFile() {
  m_strTempPath = m_strFolderPath + "/" + m_strGuid;
  // Append mode keeps the received bytes and puts new ones after them.
  m_pOpenFile = fopen(m_strTempPath.c_str(), zul_file_exists(m_strTempPath.c_str()) ? "a+b" : "w+b");
  if (m_pOpenFile == nullptr) {
    const int err = errno;
    QVFT_LOG('e', kClass, "CFileTransferTask::OnDownload", "[%d]open file fail:errno=%d,file=%s",
             m_nLogNumber, err, m_strTempPath.c_str());
    m_strError = Text("open file fail:errno=%d,file=%s", err, m_strTempPath.c_str());
    return WQ_E_OPEN_FILE;
  }
  return 0;
}

uint32_t CFileTransferTask::OnDownload() {
  const char* kFn = "CFileTransferTask::OnDownload";
  m_nResult = 0;
  m_nResumeOffset = 0;
  const bool dataOnly = (m_nFlags & WQ_FLAG_DATA_ONLY) != 0;
  if (dataOnly) {
    QVFT_LOG('i', kClass, kFn, "[%d]only download without save file", m_nLogNumber);
    m_nCurrentSize = 0;
  } else {
    if (uint32_t opened = OpenTempFile(); opened != 0) return opened;
    m_nCurrentSize = PELKGetFileLength(fileno(m_pOpenFile));
    QVFT_LOG('i', kClass, kFn, "[%u]current downloaded size=%I64d,file size=%I64d", m_nLogNumber,
             m_nCurrentSize, m_nFileSize);
    // The size is known from an earlier header. With 1000 of 1000 bytes present, as after a failed
    // move, only the move is repeated; with 400 present the download goes on from offset 400.
    if (m_nFileSize > 0 && m_nFileSize == m_nCurrentSize) {
      QVFT_LOG('i', kClass, kFn, "[%u]file already download complete!", m_nLogNumber);
      m_strError = "success";
      CloseFile();
      return MoveDownloadFile();
    }
    m_nResumeOffset = m_nCurrentSize;
  }
  m_pProtocol->m_pFile = m_pOpenFile;
  m_pProtocol->m_nOffset = m_nResumeOffset;
  uint32_t result = m_pProtocol->StartDownload();
  if (result != 0) SetTransportError("下载失败：", result);
  // A file that cannot be flushed is a failed attempt, not a finished file.
  if (m_pOpenFile != nullptr && fflush(m_pOpenFile) != 0 && result == 0) {
    m_strError = Text("download fail:write errno=%d", errno);
    result = WQ_E_WRITE;
  }
  // Closed before the move, so that the renamed file is complete.
  CloseFile();
  if (result != 0) return result;
  if (!dataOnly) result = MoveDownloadFile();
  m_pProtocol->ClearHeader();
  return result;
}

uint32_t CFileTransferTask::MoveDownloadFile() {
  const char* kFn = "CFileTransferTask::MoveDownloadFile";
  // The name is chosen just before the rename, and the task keeps the new one for its end event.
  if (m_nFlags & WQ_FLAG_UNIQUE_NAME)
    m_strFileName = m_pManager->MakeUniqueFileName(m_strFolderPath, m_strFileName);
  m_strFilePath = m_strFolderPath + "/" + m_strFileName;
  QVFT_LOG('i', kClass, kFn, "move file from %s to %s", m_strTempPath.c_str(), m_strFilePath.c_str());
  // One rename replaces the target at once: no moment without a file, and no
  // half-written one under the final name.
  if (m_strFileName.empty() || rename(m_strTempPath.c_str(), m_strFilePath.c_str()) != 0) {
    const int err = m_strFileName.empty() ? EINVAL : errno;
    QVFT_LOG('e', kClass, kFn, "fail move file:errno=%d", err);
    m_strError = Text("fail move file:errno=%d,file=%s", err, m_strFilePath.c_str());
    return WQ_E_WRITE;
  }
  return 0;
}

void CFileTransferTask::OnEndTransfer(uint32_t result) {
  QVFT_LOG('i', kClass, "CFileTransferTask::OnEndTransfer", "[%u]", m_nLogNumber);
  CloseFile();
  if (result != 0) {
    m_nTransferState = kFailed;
    return;
  }
  m_nTransferState = kDone;
  // A finished transfer has nothing to resume; after a failure the task file stays.
  if (!m_strTaskFilePath.empty()) zul_delete_file(m_strTaskFilePath.c_str());
}

// Supplies the next block of an upload, from the callback if it takes the event, else from the
// file. To libcurl 0 means the end of the data, so a stop needs the separate abort value.
size_t CFileTransferTask::OnReadData(char* buffer, size_t size) {
  if (m_bStop) {
    QVFT_LOG('w', kClass, "CFileTransferTask::OnReadData", "[%u]File Tranfer Task had been stop.",
             m_nLogNumber);
    return CURL_READFUNC_ABORT;
  }
  size_t count = 0;
  bool handled = false;
  if (!(m_nFlags & WQ_FLAG_NO_READ_EVENT)) {
    WQEVENT event{};
    event.event = WQ_EVENT_READ;
    event.u.read.data = buffer;
    event.u.read.length = static_cast<uint32_t>(size);
    event.u.read.currentSize = m_nCurrentSize;
    if (Fire(event) != 0) {
      handled = true;
      // Limited to the buffer's size, so a callback that reports too much cannot make libcurl send
      // bytes beyond it.
      count = std::min<size_t>(event.u.read.handled, size);
    }
  }
  if (!handled && m_pOpenFile != nullptr) count = fread(buffer, 1, size, m_pOpenFile);
  m_nCurrentSize += static_cast<int64_t>(count);
  return count;
}

// libcurl goes on only if the returned count equals size. When the callback declines the event and
// no file is open, the count stays 0 and a nonempty block ends the transfer.
size_t CFileTransferTask::OnWriteData(const char* data, size_t size) {
  if (m_bStop) {
    QVFT_LOG('w', kClass, "CFileTransferTask::OnWriteData", "[%u]File Tranfer Task had been stop.",
             m_nLogNumber);
    return 0;
  }
  size_t count = 0;
  bool handled = false;
  if (!(m_nFlags & WQ_FLAG_NO_DATA_EVENT)) {
    WQEVENT event{};
    event.event = WQ_EVENT_DATA;
    event.u.data.data = data;
    event.u.data.length = static_cast<uint32_t>(size);
    event.u.data.currentSize = m_nCurrentSize;
    if (Fire(event) != 0) {
      handled = true;
      count = event.u.data.handled;
    }
  }
  if (!handled && m_pOpenFile != nullptr) {
    // Calls the client's own write step directly; going through the protocol's WriteProcess would
    // lead back here.
    count = m_pProtocol->StoreData(data, size);
    // An upload's reply only fills the reply buffer: it is never written into
    // the file being sent.
    if (m_pProtocol->m_pFile == nullptr) count = size;
  }
  m_nCurrentSize += static_cast<int64_t>(count);
  return count;
}

namespace {

// The first byte position of a "bytes a-b/n" Content-Range, or -1.
int64_t RangeStart(const std::string& value) {
  const size_t digits = value.find_first_of("0123456789");
  // "bytes 400-999/1000" gives 400. The -1 matches no resume offset, as those are compared only
  // when above 0.
  if (value.compare(0, 5, "bytes") != 0 || digits == std::string::npos) return -1;
  return strtoll(value.c_str() + digits, nullptr, 10);
}

}  // namespace

// Decides what the body of a download's reply is good for before any of it is written: continue
// the part, start over, discard or abort.
void CFileTransferTask::OnRecvHeader() {
  const char* kFn = "CFileTransferTask::OnRecvHeader";
  if (m_bIsUpload) return;
  CFileProtocol* proto = m_pProtocol.get();
  // Has to come first: the header values and file name read below are the result of this parsing.
  proto->ParserHeader();
  const long status = proto->GetHttpStatus();
  if (status != 200 && status != 206) {
    // A refused reply's body is no part of the file.
    proto->m_bDiscardBody = true;
    return;
  }
  if (m_nResumeOffset > 0) {
    // Only a 206 that starts exactly at our offset continues the part. A 200 carries the whole
    // file, and appending it to 400 existing bytes would corrupt the result.
    const bool resumes = status == 206 && RangeStart(proto->GetHeader("Content-Range")) == m_nResumeOffset;
    if (!resumes) {
      // The server sends something else than the rest of our part: start over.
      QVFT_LOG('i', kClass, kFn, "[%u]no resume:status=%d,range=%s", m_nLogNumber, static_cast<int>(status),
               proto->GetHeader("Content-Range").c_str());
      if (m_pOpenFile != nullptr) {
        // Flushed before the cut, or bytes still buffered would be written into the emptied file
        // later.
        fflush(m_pOpenFile);
        if (ftruncate(fileno(m_pOpenFile), 0) != 0) proto->m_bAbortBody = true;
      }
      m_nResumeOffset = 0;
      m_nCurrentSize = 0;
      proto->m_nOffset = 0;
      proto->m_nOutPos = 0;
      // A 200 can fill the emptied file from its start. A 206 for another range cannot, so this
      // attempt ends and the next one asks from 0.
      if (status != 200) proto->m_bAbortBody = true;
    }
  }
  const int64_t length = strtoll(proto->GetHeader("Content-Length").c_str(), nullptr, 10);
  // Content-Length covers only this reply: 600 bytes after an offset of 400 make a file of 1000. A
  // missing header parses as 0 and leaves the known size alone.
  if (length > 0) m_nFileSize = length + m_nResumeOffset;
  // A name given by the caller wins. The server's is cut to its last part, so it cannot lead out
  // of the target folder.
  if (m_strFileName.empty()) m_strFileName = QvftSafeBaseName(proto->m_strHeaderFileName);
  if (!proto->m_strMime.empty()) m_strMime = proto->m_strMime;
  QVFT_LOG('i', kClass, kFn, "[%u]filename=%s,mime=%s,size=%I64d", m_nLogNumber, m_strFileName.c_str(),
           m_strMime.c_str(), m_nFileSize);
  WQEVENT event{};
  event.event = WQ_EVENT_HEADER;
  // The event shows the name as the header gave it, not the shortened one used for the file; the
  // callback's answer is ignored here.
  event.u.header.headerFileName = proto->m_strHeaderFileName.c_str();
  event.u.header.fileSize = m_nFileSize;
  event.u.header.currentSize = m_nCurrentSize;
  Fire(event);
}
