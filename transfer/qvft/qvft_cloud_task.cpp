/*
 * Runs one cloud file transfer, either an upload as a multipart form or a resumable download,
 * against urls that carry an access token from the manager. OnUpload and OnDownload open the local
 * file, fetch the token, point the protocol object's output at m_szReply and run it. Only after a
 * successful transfer is that buffer parsed as JSON, to see whether the server refused. A refusal
 * is kept in m_nErrCode and m_strErrMsg, which are saved with the task, and reported through a
 * callback event.
 */
#include "transfer/qvft/qvft_cloud_task.h"

#include <errno.h>
#include <json/json.h>
#include <string.h>
#include <unistd.h>

#include <memory>

#include "foundation/helpers/text_helpers.h"
#include "platform/win/codepage.h"
#include "platform/xml/markup.h"
#include "runtime/zul_sys.h"
#include "transfer/failure_text.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_log.h"

namespace {

constexpr const char* kClass = "CPelkFileTask";

// The reply as a JSON object; false when it is not JSON.
bool ParseJson(const char* text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  const size_t length = strlen(text);
  // An empty reply fails at once. Valid JSON that is an array or a bare number fails too, because
  // the callers look up keys.
  return length > 0 && reader->parse(text, text + length, &root, &errors) && root.isObject();
}

// A missing key or a value that is not a string gives an empty string.
std::string Str(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  return v.isString() ? v.asString() : std::string();
}

// A missing key, a null or a text such as "5" gives 0, which the callers read as no error.
uint32_t UInt(const Json::Value& object, const char* key) {
  const Json::Value& v = object[key];
  return v.isIntegral() ? static_cast<uint32_t>(v.asInt64()) : 0;
}

}  // namespace

CPelkFileTask::CPelkFileTask(CFileManager* manager) : CFileTransferTask(manager) {
  m_strKind = "pelkfile";
  m_strProtocol = "http";
  ClearReply();
}

// Copies the cloud guid, the folder and the last server error, but starts with an empty reply
// buffer, since a reply belongs to the run that received it.
CPelkFileTask::CPelkFileTask(const CPelkFileTask& other)
    : CFileTransferTask(other),
      m_strFolder(other.m_strFolder),
      m_strCloudGuid(other.m_strCloudGuid),
      m_nErrCode(other.m_nErrCode),
      m_strErrMsg(other.m_strErrMsg) {
  ClearReply();
}

void CPelkFileTask::ClearReply() { memset(m_szReply, 0, sizeof(m_szReply)); }

void CPelkFileTask::SaveTaskData(CMarkupA& doc) const {
  doc.AddElem("PelkFile");
  doc.AddChildElem("guid", m_strCloudGuid.c_str());
  doc.AddChildElem("folder", m_strFolder.c_str());
  // Written as a signed number so that strtol can read it back even where long has 32 bits:
  // 4294967295 is saved as "-1", and the cast in LoadTaskData makes it 4294967295 again.
  doc.AddChildElem("errCode", std::to_string(static_cast<int32_t>(m_nErrCode)).c_str());
  doc.AddChildElem("errMsg", m_strErrMsg.c_str());
}

void CPelkFileTask::LoadTaskData(CMarkupA& doc) {
  doc.ResetMainPos();
  // Without the element the fields keep the values they had.
  if (!doc.FindElem("PelkFile")) return;
  auto child = [&doc](const char* name) {
    // Each search starts from the first child again, so the order of the children in the document
    // doesn't matter.
    doc.ResetChildPos();
    return doc.FindChildElem(name) ? doc.GetChildData() : std::string();
  };
  m_strCloudGuid = child("guid");
  m_strFolder = child("folder");
  m_nErrCode = static_cast<uint32_t>(strtol(child("errCode").c_str(), nullptr, 10));
  m_strErrMsg = child("errMsg");
}

// Passes the manager's code through unchanged and sets m_strError on failure, so the callers only
// have to return. The format in failLog has to take the log number and then the code.
uint32_t CPelkFileTask::GetToken(std::string& token, const char* failLog) {
  const uint32_t ret = m_pManager->PelkGetAccessToken(token);
  if (ret != 0) {
    QVFT_LOG('e', kClass, "CPelkFileTask::GetToken", failLog, m_nLogNumber, ret);
    m_strError = "update access token fail";
  }
  return ret;
}

uint32_t CPelkFileTask::MakeUploadUrl(std::string& url) {
  std::string token;
  if (uint32_t ret = GetToken(token, "[%u]get access token failed:ret=%u"); ret != 0) return ret;
  url = m_pManager->GetApiBaseUrl() + "file/upload?access_token=" + token;
  return 0;
}

uint32_t CPelkFileTask::MakeDownloadUrl(std::string& url) {
  std::string token;
  if (uint32_t ret = GetToken(token, "[%d]get access token failed:ret=%u"); ret != 0) return ret;
  url = m_pManager->GetApiBaseUrl() + "file/download?access_token=" + token + "&guid=" + m_strCloudGuid;
  if (url.size() > 1023) url.resize(1023);
  return 0;
}

// Each run sends the file from offset 0; there is no resume as in OnDownload. The result is the
// transfer's code if that failed, otherwise what ParserUploadResponse makes of the reply.
uint32_t CPelkFileTask::OnUpload() {
  const char* kFn = "CPelkFileTask::OnUpload";
  QVFT_LOG('i', kClass, kFn, "[%u]local file=%s", m_nLogNumber, m_strFilePath.c_str());
  m_pOpenFile = fopen(m_strFilePath.c_str(), "rb");
  if (m_pOpenFile == nullptr) {
    // Saved before logging, because the log call may change errno.
    const int err = errno;
    QVFT_LOG('e', kClass, kFn, "[%u]Open file fail:file=%s,errno=%d", m_nLogNumber, m_strFilePath.c_str(),
             err);
    m_strError = Text("open file fail:errno=%d", err);
    return WQ_E_OPEN_FILE;
  }
  std::string url;
  if (uint32_t ret = MakeUploadUrl(url); ret != 0) {
    QVFT_LOG('e', kClass, kFn, "[%u]make upload url failed:ret=%d", m_nLogNumber, ret);
    CloseFile();
    return ret;
  }
  m_strUrl = url;
  m_nCurrentSize = 0;
  m_nFileSize = PELKGetFileLength(fileno(m_pOpenFile));
  m_pProtocol->SetUploadFile(m_pOpenFile, m_nFileSize);
  m_pProtocol->m_nOffset = 0;
  // Emptied before the run, since the parser reads the buffer as a zero-terminated string and
  // would otherwise see the tail of an older, longer reply.
  ClearReply();
  m_pProtocol->m_pOutBuffer = m_szReply;
  m_pProtocol->m_nOutCapacity = kReplyWindow;
  m_pProtocol->m_nOutPos = 0;
  m_pProtocol->BeginPostForm(url.c_str());
  m_pProtocol->AddFormText("dir", "{chats}");
  m_pProtocol->AddFormText("pub", "0");
  m_pProtocol->AddFormFile("files", m_strFilePath.c_str());
  m_pProtocol->AddFormText("temp", "1");
  const uint32_t result = m_pProtocol->StartPostForm();
  if (result != 0) SetTransportError("", result);
  CloseFile();
  return result != 0 ? result : ParserUploadResponse();
}

// A non-zero errCode makes the task fail with WQ_E_SERVER even though the transfer itself
// succeeded; a reply that is not a JSON object gives WQ_E_BAD_DATA.
uint32_t CPelkFileTask::ParserUploadResponse() {
  const char* kFn = "CPelkFileTask::ParserUploadResponse";
  QVFT_LOG('i', kClass, kFn, "server response:%s", m_szReply);
  Json::Value root;
  if (!ParseJson(m_szReply, root)) {
    // The cashier reads the words; the reply itself goes to the log below.
    m_strError = win::ToUtf8(PelkFailureText(10, kUnreadableReplyMessage).GetString());
    QVFT_LOG('e', kClass, kFn, "[%u]invalid json format:content=%s", m_nLogNumber, m_szReply);
    return WQ_E_BAD_DATA;
  }
  QVFT_LOG('i', kClass, kFn, "file name:%s", m_strFileName.c_str());
  QVFT_LOG('i', kClass, kFn, "file path:%s", m_strFilePath.c_str());
  const bool hasErr = root.isMember("errCode");
  if (hasErr) {
    m_nErrCode = UInt(root, "errCode");
    m_strErrMsg = Str(root, "errMsg");
    if (m_nErrCode != 0) {
      m_strError = Text("[%u]%s", m_nErrCode, m_strErrMsg.c_str());
      QVFT_LOG('e', kClass, kFn, "[%u]server response error: errcode=%u,errmsg=%s", m_nLogNumber, m_nErrCode,
               m_strErrMsg.c_str());
      // Value-initialised, so the guid stays null for a refused upload. The text pointers belong
      // to the task's members and are meant for the duration of the callback only.
      WQEVENT event{};
      event.event = WQ_EVENT_CLOUD_UPLOAD;
      event.u.cloudUpload.errCode = m_nErrCode;
      event.u.cloudUpload.errMsg = m_strErrMsg.c_str();
      event.u.cloudUpload.fileName = m_strFileName.c_str();
      event.u.cloudUpload.filePath = m_strFilePath.c_str();
      event.u.cloudUpload.fileSize = m_nFileSize;
      event.u.cloudUpload.currentSize = m_nCurrentSize;
      Fire(event);
      return WQ_E_SERVER;
    }
  }
  const Json::Value& files = root["files"];
  // Only the first entry is read, which fits the single file the form carries.
  if (files.isArray() && !files.empty() && files[0].isObject()) {
    const Json::Value& file = files[0];
    m_strCloudGuid = Str(file, "guid");
    QVFT_LOG('i', kClass, kFn, "[%u]upload file kind=%d", m_nLogNumber, static_cast<int>(UInt(file, "kind")));
    QVFT_LOG('i', kClass, kFn, "[%u]upload name=%s", m_nLogNumber, Str(file, "name").c_str());
    QVFT_LOG('i', kClass, kFn, "[%u]upload file name=%s", m_nLogNumber, Str(file, "filename").c_str());
    QVFT_LOG('i', kClass, kFn, "[%u]upload file icon=%s", m_nLogNumber, Str(file, "icon").c_str());
    QVFT_LOG('i', kClass, kFn, "[%u]upload file url=%s", m_nLogNumber, Str(file, "url").c_str());
    QVFT_LOG('i', kClass, kFn, "[%u]upload file guid=%s", m_nLogNumber, m_strCloudGuid.c_str());
    WQEVENT event{};
    event.event = WQ_EVENT_CLOUD_UPLOAD;
    event.u.cloudUpload.errCode = m_nErrCode;
    // Null tells the callback that the reply had no errCode at all, as opposed to one of 0.
    event.u.cloudUpload.errMsg = hasErr ? m_strErrMsg.c_str() : nullptr;
    event.u.cloudUpload.guid = m_strCloudGuid.c_str();
    event.u.cloudUpload.fileName = m_strFileName.c_str();
    event.u.cloudUpload.filePath = m_strFilePath.c_str();
    event.u.cloudUpload.fileSize = m_nFileSize;
    event.u.cloudUpload.currentSize = m_nCurrentSize;
    Fire(event);
  }
  return 0;
}

// Loads into a temporary file named after the task's guid and moves it into place only when the
// transfer, the flush and the reply check have all succeeded. After a failed transfer the
// temporary file stays, so the next run can go on from it.
uint32_t CPelkFileTask::OnDownload() {
  const char* kFn = "CPelkFileTask::OnDownload";
  m_nResult = 0;
  m_strTempPath = m_strFolderPath + "/" + m_strGuid;
  // "a+b" keeps what an earlier run has loaded and appends to it; "w+b" creates a new, empty file.
  m_pOpenFile = fopen(m_strTempPath.c_str(), zul_file_exists(m_strTempPath.c_str()) ? "a+b" : "w+b");
  if (m_pOpenFile == nullptr) {
    const int err = errno;
    m_strError = Text("open file fail:errno=%d", err);
    QVFT_LOG('e', kClass, kFn, "fail open download file:file=%s,errno=%d", m_strTempPath.c_str(), err);
    return WQ_E_OPEN_FILE;
  }
  std::string url;
  if (uint32_t ret = MakeDownloadUrl(url); ret != 0) {
    QVFT_LOG('e', kClass, kFn, "[%u]make download url failed:ret=%d", m_nLogNumber, ret);
    CloseFile();
    return ret;
  }
  m_strUrl = url;
  m_pProtocol->SetUrl(url);
  // The length of the temporary file is the resume point: 4096 bytes from an earlier run make the
  // protocol start at offset 4096, and a new file gives 0.
  m_nCurrentSize = PELKGetFileLength(fileno(m_pOpenFile));
  m_nResumeOffset = m_nCurrentSize;
  m_pProtocol->m_nOffset = m_nResumeOffset;
  m_pProtocol->m_pFile = m_pOpenFile;
  ClearReply();
  m_pProtocol->m_pOutBuffer = m_szReply;
  m_pProtocol->m_nOutCapacity = kReplyWindow;
  m_pProtocol->m_nOutPos = 0;
  uint32_t result = m_pProtocol->StartDownload();
  if (result != 0) SetTransportError("", result);
  // Buffered data may fail to reach the disk only now, for example when it is full. The flush runs
  // in either case, but its error does not replace that of a failed transfer.
  if (fflush(m_pOpenFile) != 0 && result == 0) {
    m_strError = Text("download fail:write errno=%d", errno);
    result = WQ_E_WRITE;
  }
  CloseFile();
  if (result != 0) return result;
  // Judged before the move: an error reply never takes the place of a file.
  result = ParserDownloadResponse();
  if (result != 0) {
    // The file holds the server's error reply; left in place, it would be taken for a partial
    // download by the next run.
    zul_delete_file(m_strTempPath.c_str());
    return result;
  }
  result = MoveDownloadFile();
  m_pProtocol->ClearHeader();
  return result;
}

// Tells file content from an error reply. Only a JSON object with a non-zero errCode is a refusal:
// {"errCode":5,"errMsg":"x"} sets m_strError to "[5]x" and returns WQ_E_SERVER.
uint32_t CPelkFileTask::ParserDownloadResponse() {
  const char* kFn = "CPelkFileTask::ParserDownloadResponse";
  Json::Value root;
  // Anything that does not parse as a JSON object is taken as the file's own content and reported
  // as a success.
  if (!ParseJson(m_szReply, root)) {
    WQEVENT event{};
    event.event = WQ_EVENT_CLOUD_DOWNLOAD;
    event.u.cloudDownload.errCode = 0;
    event.u.cloudDownload.errMsg = "success";
    Fire(event);
    return 0;
  }
  QVFT_LOG('i', kClass, kFn, "server response:%s", m_szReply);
  const uint32_t errCode = UInt(root, "errCode");
  // The downloaded file may itself be JSON, so an object without an errCode, or with 0, passes as
  // content; this path returns without firing an event.
  if (errCode == 0) return 0;
  m_nErrCode = errCode;
  m_strErrMsg = Str(root, "errMsg");
  m_strError = Text("[%u]%s", m_nErrCode, m_strErrMsg.c_str());
  QVFT_LOG('e', kClass, kFn, "[%u]server response error: errcode=%u,errmsg=%s", m_nLogNumber, m_nErrCode,
           m_strErrMsg.c_str());
  WQEVENT event{};
  event.event = WQ_EVENT_CLOUD_DOWNLOAD;
  event.u.cloudDownload.errCode = m_nErrCode;
  event.u.cloudDownload.errMsg = m_strErrMsg.c_str();
  Fire(event);
  return WQ_E_SERVER;
}
