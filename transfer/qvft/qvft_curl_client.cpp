/*
 * Runs one libcurl transfer at a time for an object: an FTP upload or download, an HTTP GET or a
 * multipart form POST. Each kind makes a fresh handle with InitCurl, sets its options and
 * performs; Finish then stores the outcome, drops the handle and turns the code into a library
 * result. During a transfer libcurl calls back through small thunks into virtual methods, which
 * move the bytes and collect the reply header. Offsets, sizes, buffers and proxy settings are
 * plain state of the object and must be in place before the transfer starts.
 */
#include "transfer/qvft/qvft_curl_client.h"

#include <string.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "runtime/zul_sys.h"
#include "transfer/qvft/qvft.h"
#include "transfer/qvft/qvft_log.h"

namespace {

constexpr const char* kClass = "CCurlClient";
// Only these, redirects included: no file://, no other scheme from a server.
constexpr const char* kProtocols = "http,https,ftp";
constexpr size_t kMaxUrl = 1023;
constexpr size_t kMaxUserPwd = 127;
constexpr size_t kMaxHeaderFileName = 260;
// libcurl reports this code itself only under CURLOPT_FAILONERROR, which is not set here, so
// DoHttpGet assigns it by hand.
constexpr CURLcode kHttpRefused = CURLE_HTTP_RETURNED_ERROR;  // 22

// libcurl is a C library and takes plain function pointers, so the object travels as the
// callback's user pointer. The thunks call virtual methods, which lets a derived class handle the
// data.
size_t WriteThunk(char* data, size_t size, size_t count, void* self) {
  return static_cast<CCurlClient*>(self)->WriteProcess(data, size, count);
}
size_t HeaderThunk(char* data, size_t size, size_t count, void* self) {
  return static_cast<CCurlClient*>(self)->WriteHeader(data, size, count);
}
size_t ReadThunk(char* buffer, size_t size, size_t count, void* self) {
  return static_cast<CCurlClient*>(self)->ReadProcess(buffer, size, count);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Replaces each token value for the log: f?access_token=abc&x=1 becomes f?access_token=***&x=1,
// and an empty value stays as it is. The search resumes at the value's start, past the key, so the
// loop moves on each round and ends.
std::string QvftMaskUrl(const std::string& url) {
  static const std::string kKey = "access_token=";
  std::string out = url;
  for (size_t pos = out.find(kKey); pos != std::string::npos; pos = out.find(kKey, pos)) {
    pos += kKey.size();
    size_t end = out.find('&', pos);
    if (end == std::string::npos) end = out.size();
    if (end > pos) out.replace(pos, end - pos, "***");
  }
  return out;
}

CCurlClient::CCurlClient() { m_szHeader[0] = '\0'; }

CCurlClient::~CCurlClient() {
  if (m_pForm != nullptr) curl_mime_free(m_pForm);
  ReleaseCurl();
}

int CCurlClient::GlobalInit() {
  const CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
  if (code != CURLE_OK)
    QVFT_LOG('e', kClass, "CCurlClient::GlobalInit", "curl_global_init failed: %d \n", code);
  return code;
}

void CCurlClient::GlobalCleanup() { curl_global_cleanup(); }

void CCurlClient::ReleaseCurl() {
  if (m_hCurl != nullptr) {
    curl_easy_cleanup(m_hCurl);
    m_hCurl = nullptr;
  }
}

// A new handle each time means no option of the previous transfer carries over, so options must be
// set after this call. Only the last result is reset; offsets, buffer positions and parsed headers
// stay as they were.
int CCurlClient::InitCurl() {
  ReleaseCurl();
  m_hCurl = curl_easy_init();
  if (m_hCurl == nullptr) {
    QVFT_LOG('e', kClass, "CCurlClient::InitCurl", "curl_easy_init failed\n");
    return WQ_E_FAILED;
  }
  curl_easy_reset(m_hCurl);
  m_nLastCode = 0;
  m_strLastText.clear();
  m_nHttpStatus = 0;
  return 0;
}

void CCurlClient::SetCommonOptions() {
  if (m_hCurl == nullptr) return;
  // A dead connection is found by its silence, not by the size of the file:
  // a large download may take far longer than the time-out.
  const long t = static_cast<long>(m_nTimeout);
  if (t > 0) {
    // Connecting gets five seconds less than the silence limit where that leaves something: 30
    // gives 25, 6 gives 1, 5 stays 5.
    curl_easy_setopt(m_hCurl, CURLOPT_CONNECTTIMEOUT, t > 5 ? t - 5 : t);
    curl_easy_setopt(m_hCurl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_hCurl, CURLOPT_LOW_SPEED_TIME, t);
  }
  curl_easy_setopt(m_hCurl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(m_hCurl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  // Certificates and host names are always checked; a test or a private
  // installation names its own CA file.
  curl_easy_setopt(m_hCurl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* ca = std::getenv("PELK_CA_FILE"); ca != nullptr && *ca != '\0')
    curl_easy_setopt(m_hCurl, CURLOPT_CAINFO, ca);
  if (m_bUseProxy) {
    char proxy[512];
    snprintf(proxy, sizeof(proxy), "%s:%d", m_strProxyHost.c_str(), m_nProxyPort);
    curl_easy_setopt(m_hCurl, CURLOPT_HTTPPROXYTUNNEL, 1L);
    // Keeps the proxy's own CONNECT reply out of the callbacks, so WriteHeader sees the server's
    // header alone.
    curl_easy_setopt(m_hCurl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(m_hCurl, CURLOPT_PROXY, proxy);
    curl_easy_setopt(m_hCurl, CURLOPT_PROXYUSERNAME, m_strProxyUser.c_str());
    curl_easy_setopt(m_hCurl, CURLOPT_PROXYPASSWORD, m_strProxyPassword.c_str());
  } else {
    // The library's own proxy setting decides, not the environment's.
    curl_easy_setopt(m_hCurl, CURLOPT_PROXY, "");
  }
}

void CCurlClient::SetOptionRange() {
  if (m_hCurl == nullptr || m_nOffset == 0) return;
  char range[64];
  if (m_nFileSize > 0)
    snprintf(range, sizeof(range), "%lld-%lld", static_cast<long long>(m_nOffset),
             static_cast<long long>(m_nFileSize));
  else
    snprintf(range, sizeof(range), "%lld-", static_cast<long long>(m_nOffset));
  curl_easy_setopt(m_hCurl, CURLOPT_RANGE, range);
  QVFT_LOG('d', kClass, "CCurlClient::SetOptionRange", "filesize=%I64d, current = %I64d", m_nFileSize,
           m_nOffset);
  if (m_pFile != nullptr) fseeko(m_pFile, static_cast<off_t>(m_nOffset), SEEK_SET);
  // The buffer uses the same positions as the file: with an offset of 1000 the first new byte
  // lands at index 1000. Offsets past 32 bits are capped, and then WriteProcess copies nothing
  // into the buffer, because the position is not below the capacity.
  m_nOutPos = static_cast<uint32_t>(std::min<int64_t>(m_nOffset, UINT32_MAX));
}

// Anything still wanted from the handle, such as the response code, must be read before this call
// releases it.
uint32_t CCurlClient::Finish(CURLcode code) {
  m_nLastCode = code;
  ConvertCode(code, &m_strLastText);
  ReleaseCurl();
  return ConvertCode(code, nullptr);
}

void CCurlClient::SetAccount(const char* user, const char* password) {
  m_strUser = user != nullptr ? user : "";
  m_strPassword = password != nullptr ? password : "";
}

void CCurlClient::SetProxy(int use, const char* host, int port, const char* user, const char* password) {
  m_bUseProxy = use;
  m_strProxyHost = host != nullptr ? host : "";
  m_nProxyPort = port;
  m_strProxyUser = user != nullptr ? user : "";
  m_strProxyPassword = password != nullptr ? password : "";
}

void CCurlClient::SetUploadFile(FILE* file, int64_t size) {
  m_pUploadFile = file;
  m_nFileSize = size;
}

uint32_t CCurlClient::DoFtpUpload(const char* url, const char* user, const char* password) {
  const char* kFn = "CCurlClient::DoFtpUpload";
  QVFT_LOG('i', kClass, kFn, "url=%s", url);
  InitCurl();
  std::string userPwd = std::string(user) + ":" + password;
  if (userPwd.size() > kMaxUserPwd) userPwd.resize(kMaxUserPwd);
  curl_easy_setopt(m_hCurl, CURLOPT_URL, url);
  curl_easy_setopt(m_hCurl, CURLOPT_USERPWD, userPwd.c_str());
  curl_easy_setopt(m_hCurl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_FTP_CREATE_MISSING_DIRS, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_READFUNCTION, ReadThunk);
  curl_easy_setopt(m_hCurl, CURLOPT_READDATA, this);
  SetCommonOptions();
  if (m_nFileSize > 0) {
    curl_easy_setopt(m_hCurl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_nFileSize));
    QVFT_LOG('i', kClass, kFn, "initfilesize=%I64u", m_nFileSize);
  }
  const CURLcode code = curl_easy_perform(m_hCurl);
  QVFT_LOG('i', kClass, kFn, "curl perform return :curl ret=%d,info=%s, url=%s", code,
           curl_easy_strerror(code), url);
  return Finish(code);
}

uint32_t CCurlClient::DoFtpDownload(const char* url, const char* user, const char* password) {
  const char* kFn = "CCurlClient::DoFtpDownload";
  QVFT_LOG('i', kClass, kFn, "url=%s", url);
  InitCurl();
  std::string userPwd = std::string(user) + ":" + password;
  if (userPwd.size() > kMaxUserPwd) userPwd.resize(kMaxUserPwd);
  curl_easy_setopt(m_hCurl, CURLOPT_URL, url);
  curl_easy_setopt(m_hCurl, CURLOPT_USERPWD, userPwd.c_str());
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, WriteThunk);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  SetCommonOptions();
  // Has to follow InitCurl, which drops the range along with the old handle, and come before the
  // transfer, because it also positions the file.
  SetOptionRange();
  const CURLcode code = curl_easy_perform(m_hCurl);
  QVFT_LOG('i', kClass, kFn, "curl perform return : curl ret=%d, info=%s, url=%s", code,
           curl_easy_strerror(code), url);
  return Finish(code);
}

uint32_t CCurlClient::DoHttpGet(const char* url) {
  const char* kFn = "CCurlClient::DoHttpGet";
  const std::string masked = QvftMaskUrl(url);
  QVFT_LOG('i', kClass, kFn, "url=%s,query=%s", masked.c_str(), "");
  InitCurl();
  std::string cut(url);
  if (cut.size() > kMaxUrl) cut.resize(kMaxUrl);
  curl_easy_setopt(m_hCurl, CURLOPT_URL, cut.c_str());
  curl_easy_setopt(m_hCurl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADER, 0L);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, WriteThunk);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADERFUNCTION, HeaderThunk);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADERDATA, this);
  SetCommonOptions();
  SetOptionRange();
  // WriteHeader reads the status only into an empty buffer, so the last reply's header must go
  // first.
  ClearHeader();
  CURLcode code = curl_easy_perform(m_hCurl);
  QVFT_LOG('i', kClass, kFn, "curl perform return :curl ret=%d,info=%s, url=%s", code,
           curl_easy_strerror(code), masked.c_str());
  if (code != CURLE_OK) {
    QVFT_LOG('e', kClass, kFn, "doHttpGet failed:res=%d", code);
  } else {
    long status = 0;
    const CURLcode info = curl_easy_getinfo(m_hCurl, CURLINFO_RESPONSE_CODE, &status);
    // Without a fail option libcurl counts a complete reply as success. A 404 arrives as code 0,
    // becomes 22 here, and Finish returns 19 for it; its body has already passed the write
    // callback by then. 206 is the normal answer to a range.
    if (info != CURLE_OK || (status != 200 && status != 206)) {
      QVFT_LOG('e', kClass, kFn, "doHttpGet failed:code=%d, httpcode=%d", code, static_cast<int>(status));
      // A refused GET reports itself as refused, not as "ok".
      code = kHttpRefused;
    }
  }
  return Finish(code);
}

int CCurlClient::BeginPostForm(const char* url) {
  const std::string masked = QvftMaskUrl(url);
  QVFT_LOG('i', kClass, "CCurlClient::BeginPostForm", "pszUrl=%s", masked.c_str());
  InitCurl();
  if (m_pForm != nullptr) curl_mime_free(m_pForm);
  m_pForm = m_hCurl != nullptr ? curl_mime_init(m_hCurl) : nullptr;
  // A missing handle is not reported here: AddFormText and AddFormFile return false and
  // StartPostForm returns WQ_E_RUNNING.
  if (m_hCurl == nullptr) return 0;
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, WriteThunk);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADER, 0L);
  curl_easy_setopt(m_hCurl, CURLOPT_URL, url);
  SetCommonOptions();
  return 0;
}

bool CCurlClient::AddFormText(const char* name, const char* value) {
  if (m_pForm == nullptr) return false;
  curl_mimepart* part = curl_mime_addpart(m_pForm);
  if (part == nullptr) return false;
  return curl_mime_name(part, name) == CURLE_OK &&
         curl_mime_data(part, value, CURL_ZERO_TERMINATED) == CURLE_OK;
}

// Only the path is kept and the contents are read during the transfer, so the file must stay until
// StartPostForm returns.
bool CCurlClient::AddFormFile(const char* name, const char* path) {
  if (m_pForm == nullptr) return false;
  curl_mimepart* part = curl_mime_addpart(m_pForm);
  if (part == nullptr) return false;
  return curl_mime_name(part, name) == CURLE_OK && curl_mime_filedata(part, path) == CURLE_OK;
}

// Sends the form once and consumes it. No header callback is set for a POST, so GetHttpStatus
// stays 0 and the result tells only how the transfer itself went.
uint32_t CCurlClient::StartPostForm() {
  if (m_hCurl == nullptr) return WQ_E_RUNNING;
  AddFormText("submit", "upload");
  curl_easy_setopt(m_hCurl, CURLOPT_MIMEPOST, m_pForm);
  const CURLcode code = curl_easy_perform(m_hCurl);
  QVFT_LOG('i', kClass, "CCurlClient::StartPostForm", "curl perform return :curl ret=%d,info=%s", code,
           curl_easy_strerror(code));
  const uint32_t result = Finish(code);
  curl_mime_free(m_pForm);
  m_pForm = nullptr;
  return result;
}

// Data may go to the buffer and the file together, and the file's count then decides. With a
// buffer alone, a full one ends the transfer: 200 bytes at position 4000 of 4096 return 96, and
// libcurl stops on a count that differs from what it gave.
size_t CCurlClient::WriteProcess(const char* data, size_t size, size_t count) {
  const size_t n = size * count;
  size_t copied = 0;
  if (m_pOutBuffer != nullptr && m_nOutPos < m_nOutCapacity) {
    copied = std::min<size_t>(n, m_nOutCapacity - m_nOutPos);
    memcpy(m_pOutBuffer + m_nOutPos, data, copied);
    m_nOutPos += static_cast<uint32_t>(copied);
  }
  if (m_pFile != nullptr) {
    // A short write (disk full) ends the transfer with libcurl's write error.
    const size_t written = fwrite(data, 1, n, m_pFile);
    m_nOffset += static_cast<int64_t>(written);
    return written;
  }
  return copied;
}

size_t CCurlClient::WriteHeader(const char* data, size_t size, size_t count) {
  const size_t n = size * count;
  // A new status line after a complete header starts the next reply's header
  // (an interim 100 reply): keep only the last one.
  if (n >= 5 && strncmp(data, "HTTP/", 5) == 0 && strstr(m_szHeader, "\r\n\r\n") != nullptr) ClearHeader();
  // The number after the first blank is the status: "HTTP/1.1 206 Partial Content" gives 206. Only
  // the first line of a header is looked at.
  if (m_nHeaderLength == 0 && n >= 5 && strncmp(data, "HTTP/", 5) == 0) {
    const char* blank = static_cast<const char*>(memchr(data, ' ', n));
    m_nHttpStatus = blank != nullptr ? strtol(blank + 1, nullptr, 10) : 0;
  }
  // One byte stays free for the terminator, so the buffer holds 10239 characters. At 10000 a line
  // of 300 is cut to 239.
  size_t room = kHeaderBufferSize - 1 - m_nHeaderLength;
  size_t take = std::min(n, room);
  memcpy(m_szHeader + m_nHeaderLength, data, take);
  m_nHeaderLength += static_cast<uint32_t>(take);
  m_szHeader[m_nHeaderLength] = '\0';
  // The blank line of an interim 100 reply matches as well, so OnHeaderDone may run more than once
  // in a GET.
  if (n == 2 && data[0] == '\r' && data[1] == '\n' && strstr(m_szHeader, "\r\n\r\n") != nullptr)
    OnHeaderDone();
  // Reports the whole line even when it was cut, because a smaller count would abort the transfer.
  return n;
}

size_t CCurlClient::ReadProcess(char* buffer, size_t size, size_t count) {
  const size_t want = size * count;
  // Returning 0 tells libcurl that the data has ended. Ten bytes asked for in fours go out as 4,
  // 4, 2 and then 0.
  if (m_pInBuffer == nullptr || m_nInPos >= m_nInLength) return 0;
  const size_t take = std::min<size_t>(want, m_nInLength - m_nInPos);
  memcpy(buffer, m_pInBuffer + m_nInPos, take);
  m_nInPos += static_cast<uint32_t>(take);
  return take;
}

void CCurlClient::ClearHeader() {
  m_szHeader[0] = '\0';
  m_nHeaderLength = 0;
}

std::string CCurlClient::GetHeader(const char* name) const {
  auto it = m_mapHeader.find(Lower(name));
  return it != m_mapHeader.end() ? it->second : std::string();
}

void CCurlClient::ParserHeader() {
  m_mapHeader.clear();
  if (m_nHeaderLength == 0) return;
  const char* p = m_szHeader;
  while (*p != '\0') {
    const char* end = strstr(p, "\r\n");
    // Stops at the blank line, or at a line without its end, so a last line cut by the full buffer
    // is ignored.
    if (end == nullptr || end == p) break;
    const char* colon = static_cast<const char*>(memchr(p, ':', static_cast<size_t>(end - p)));
    if (colon != nullptr) {
      const char* value = colon + 1;
      while (value < end && (*value == ' ' || *value == '\t')) ++value;
      m_mapHeader[Lower(std::string(p, colon))] = std::string(value, end);
    }
    p = end + 2;
  }
  // Header names are compared without case, as HTTP defines them.
  if (std::string mime = GetHeader("Content-Type"); !mime.empty()) m_strMime = mime;
  // A ranged reply gives only the length of its part: 500 left after offset 1000 makes 1500.
  // WriteProcess raises m_nOffset with each file write, so the sum holds only while no body byte
  // has been written.
  if (std::string length = GetHeader("Content-Length"); !length.empty())
    m_nFileSize = strtoll(length.c_str(), nullptr, 10) + m_nOffset;
  m_strDisposition = GetHeader("Content-Disposition");
  m_strHeaderFileName.clear();
  if (!m_strDisposition.empty()) {
    char name[kMaxHeaderFileName + 1];
    zul_get_quoted_value(m_strDisposition.c_str(), "filename", '=', name, sizeof(name));
    m_strHeaderFileName = name;
  }
}
