// The client's requests: preparation, the options of each request, the run
// through a multi handle (so that a stop can wake it), and what follows.
#include <curl/curl.h>

#include <cstdlib>
#include <cstring>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/path_encoding.h"
#include "platform/win/tchar.h"
#include "transfer/curl_client.h"
#include "transfer/curl_result_table.h"
#include "transfer/curl_wake.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_log.h"

namespace {

// In seconds. CURLOPT_TIMEOUT below takes seconds too, but covers the whole transfer, connecting
// included.
constexpr long kConnectTimeout = 255;
constexpr long kTotalTimeout = kPelkRequestTimeoutSeconds;
constexpr char kProtocols[] = "http,https,ftp";

std::string Ansi(LPCWSTR text) { return text ? win::ToAnsi(text) : std::string(); }

// libcurl calls this while a transfer runs, with the client given as CURLOPT_XFERINFODATA; a
// non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK (42).
int ProgressFunc(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const CCurlClient*>(user)->AbortRequested() ? 1 : 0;
}

}  // namespace

// Has to come before the options of each request: it clears the error buffer, status and flags of
// the previous one, so that they can't be read as results of the new one. After a false return the
// last curl code and the error text are already set.
bool CCurlClient::PrepareRequest(LPCWSTR url) {
  if (InitCurl() != 0) {
    m_nLastCurlCode = CURLE_FAILED_INIT;
    // The row needs no null check here: CURLE_FAILED_INIT is 2, inside the table's range of 0 to
    // 93.
    m_strErrorInfo = PelkCurlResult(CURLE_FAILED_INIT)->lpszText;
    return false;
  }
  ResetCurlOptions();
  m_szError[0] = '\0';
  m_lHttpCode = 0;
  m_bRequestSent = false;
  m_bCheckRange = false;
  // LogPerform prints this copy; libcurl gets the url itself below.
  m_strUrl = PelkMaskSecrets(url);
  // True for https as well, in upper or lower case. Perform reads a status only when this is set,
  // so an FTP reply code does not end up in m_lHttpCode.
  m_bHttp = url && _wcsnicmp(url, L"http", 4) == 0;
  AutoUseSSL(url);
  // The converted string may be a temporary, because libcurl copies string options.
  curl_easy_setopt(m_hCurl, CURLOPT_URL, Ansi(url).c_str());
  return true;
}

// Needs PrepareRequest first. The error buffer and the progress data are pointers into this
// object, so the client has to stay in place until Perform returns.
void CCurlClient::SetCommonOptions() {
  // Keeps libcurl from using signals for its timeouts, which don't suit a process with several
  // threads.
  curl_easy_setopt(m_hCurl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_CONNECTTIMEOUT, kConnectTimeout);
  curl_easy_setopt(m_hCurl, CURLOPT_TIMEOUT, kTotalTimeout);
  curl_easy_setopt(m_hCurl, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(m_hCurl, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  // Certificates and host names are always checked; a test or a private
  // installation names its own CA file.
  curl_easy_setopt(m_hCurl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* ca = std::getenv("PELK_CA_FILE"); ca && *ca) curl_easy_setopt(m_hCurl, CURLOPT_CAINFO, ca);
  // Cookies live in memory only.
  curl_easy_setopt(m_hCurl, CURLOPT_COOKIEFILE, "");
  // libcurl keeps the pointer and makes no copy, so the list has to outlive the request. It is
  // static and must not be passed to curl_slist_free_all.
  static curl_slist keepAlive = {const_cast<char*>("Connection: keep-alive"), nullptr};
  curl_easy_setopt(m_hCurl, CURLOPT_HTTPHEADER, &keepAlive);
  curl_easy_setopt(m_hCurl, CURLOPT_ERRORBUFFER, m_szError);
  // Progress reports are off by default, and ProgressFunc would then not be called.
  curl_easy_setopt(m_hCurl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(m_hCurl, CURLOPT_XFERINFOFUNCTION, &ProgressFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_XFERINFODATA, this);
}

// Asks for the rest of a partly loaded file; a zero in either size leaves the request whole. With
// 1000 bytes present and a total of 5000 the range is "1000-5000"; a negative total gives the open
// range "1000-".
void CCurlClient::SetOptionRange() {
  if (m_llCurSize == 0 || m_llTotalSize == 0) return;
  char range[64];
  if (m_llTotalSize > 0)
    std::snprintf(range, sizeof(range), "%llu-%llu", static_cast<unsigned long long>(m_llCurSize),
                  static_cast<unsigned long long>(m_llTotalSize));
  else
    std::snprintf(range, sizeof(range), "%llu-", static_cast<unsigned long long>(m_llCurSize));
  CLIENT_LOG('d', "CCurlClient::SetOptionRange", L"filesize=%I64u,current=%I64u", m_llTotalSize, m_llCurSize);
  curl_easy_setopt(m_hCurl, CURLOPT_RANGE, range);
  if (m_pFile) std::fseek(m_pFile, static_cast<long>(m_llCurSize), SEEK_SET);
  // In a memory buffer the fill position stops one short of the capacity, which leaves room for
  // the closing zero: 10000 bytes present and a capacity of 4096 give 4095.
  m_lInSize = static_cast<LONG>(m_pInBuf ? std::min<LONGLONG>(m_llCurSize, m_lInCapacity - 1) : m_llCurSize);
  m_bCheckRange = true;
}

// Blocks until the transfer ends, fails or is stopped, then records the curl code, its text, the
// HTTP status and whether anything was sent. The code starts as CURLE_FAILED_INIT, which stands
// when the multi handle can't be used or the loop breaks before libcurl reports a result.
int CCurlClient::Perform(const char* function, const char* what) {
  if (m_pInBuf && m_lInCapacity > 0) m_pInBuf[std::min(m_lInSize, m_lInCapacity - 1)] = '\0';
  CURLcode code = CURLE_FAILED_INIT;
  if (!m_hMulti) m_hMulti = curl_multi_init();
  if (m_hMulti && curl_multi_add_handle(m_hMulti, m_hCurl) == CURLM_OK) {
    // From here on a Wake from another thread can cut the poll below short.
    if (m_pWake) m_pWake->Attach(m_hMulti);
    int running = 1;
    while (running) {
      if (curl_multi_perform(m_hMulti, &running) != CURLM_OK) break;
      // Waits at most 1000 ms, so the stop flag is looked at about once a second even when nobody
      // calls Wake.
      if (running && curl_multi_poll(m_hMulti, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
      if (IsAbortRequested()) {
        code = CURLE_ABORTED_BY_CALLBACK;
        running = 0;
      }
    }
    int left = 0;
    // A multi handle reports a transfer's result only through this message. It is read after the
    // stop check, so a transfer that finished in the same pass keeps its own result instead of the
    // abort code.
    while (CURLMsg* msg = curl_multi_info_read(m_hMulti, &left))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == m_hCurl) code = msg->data.result;
    // Attach takes the same lock as Wake, so once it returns no wake call is still using the
    // handle.
    if (m_pWake) m_pWake->Attach(nullptr);
    curl_multi_remove_handle(m_hMulti, m_hCurl);
  }
  m_nLastCurlCode = static_cast<int>(code);
  const tagCURL_RESULT* row = PelkCurlResult(code);
  m_strErrorInfo = row ? row->lpszText : L"";
  if (m_bHttp) {
    long status = 0;
    curl_easy_getinfo(m_hCurl, CURLINFO_RESPONSE_CODE, &status);
    m_lHttpCode = status;
  }
  // What the request wrote to the connection: nothing means no server saw it.
  long requestBytes = 0;
  curl_easy_getinfo(m_hCurl, CURLINFO_REQUEST_SIZE, &requestBytes);
  // A status that came back also proves that the request went out, even if the byte count is 0.
  m_bRequestSent = requestBytes > 0 || m_lHttpCode != 0;
  LogPerform(function, what, code);
  return static_cast<int>(code);
}

// The format decides the arguments: it takes the code as %d and the text as %s, and only a format
// containing "url=" gets the url as a second %s.
void CCurlClient::LogPerform(const char* function, const char* format, int code) {
  CString line(format);
  if (line.Find(L"url=") >= 0)
    CLIENT_LOG('d', function, line, code, static_cast<LPCWSTR>(m_strErrorInfo),
               static_cast<LPCWSTR>(m_strUrl));
  else
    CLIENT_LOG('d', function, line, code, static_cast<LPCWSTR>(m_strErrorInfo));
}

// Logs libcurl's detailed message from m_szError, not the table's text. The format in what has to
// take %d and then %s.
bool CCurlClient::CurlFailed(const char* function, int code, LPCWSTR what) {
  if (code == CURLE_OK) return false;
  CLIENT_LOG('e', function, what, code, static_cast<LPCWSTR>(CString(win::FromUtf8(m_szError).c_str())));
  return true;
}

DWORD CCurlClient::DoHttpGet(LPCWSTR url, LPCWSTR query, LONG header) {
  CString full(url);
  if (query) full.Format(L"%s?%s", url, query);
  if (!PrepareRequest(full)) return ConvertResult(CURLE_FAILED_INIT);
  curl_easy_setopt(m_hCurl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADER, static_cast<long>(header));
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, &CCurlClient::WriteProcessFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADERFUNCTION, &CCurlClient::WriteHeaderFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADERDATA, this);
  SetCommonOptions();
  SetOptionRange();
  // Emptied before the run, so that header lines of an earlier reply can't mix with those
  // WriteHeaderFunc receives now.
  std::memset(m_szHeader, 0, sizeof(m_szHeader));
  m_nHeaderLength = 0;
  int code = Perform("CCurlClient::DoHttpGet", "curl perform return :curl ret=%d,info=%s, url=%s");
  if (CurlFailed("CCurlClient::DoHttpGet", code, L"doHttpGet failed:res=%d, error=%s"))
    return ConvertResult(code);
  // 200 brings a whole file and 206 the range asked for. A 404 would otherwise pass as success,
  // because libcurl returns CURLE_OK for any complete HTTP reply unless CURLOPT_FAILONERROR is
  // set.
  if (m_lHttpCode != 200 && m_lHttpCode != 206) {
    CLIENT_LOG('e', "CCurlClient::DoHttpGet", L"doHttpGet failed:code=%d, httpcode=%d", code,
               static_cast<int>(m_lHttpCode));
    // The refusal is the error the caller shows, not the transfer's "ok".
    m_nLastCurlCode = CURLE_HTTP_RETURNED_ERROR;
    m_strErrorInfo = PelkCurlResult(CURLE_HTTP_RETURNED_ERROR)->lpszText;
    return ConvertResult(CURLE_HTTP_RETURNED_ERROR);
  }
  return ConvertResult(code);
}

DWORD CCurlClient::DoHttpPost(LPCWSTR url, const char* body, LONG header) {
  if (!PrepareRequest(url)) return ConvertResult(CURLE_FAILED_INIT);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADER, static_cast<long>(header));
  // libcurl does not copy the body, so the caller's buffer has to last until Perform returns. The
  // length is found by strlen: a zero byte inside the body ends it.
  curl_easy_setopt(m_hCurl, CURLOPT_POSTFIELDS, body ? body : "");
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, &CCurlClient::WriteProcessFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  SetCommonOptions();
  // Reflects the transfer alone; the server's status is left in m_lHttpCode.
  return ConvertResult(
      Perform("CCurlClient::DoHttpPost", "curl perform return :curl ret=%d,info=%s, url=%s"));
}

DWORD CCurlClient::DoHttpPostFile(LPCWSTR url, LPCWSTR fieldName, LPCWSTR localFile, LONG header) {
  if (BeginPostForm(url, header) != RESULT_OK) return ConvertResult(m_nLastCurlCode);
  AddPostFieldFile(fieldName, localFile);
  return StartPostForm();
}

// First step of a form: fields are added next, and StartPostForm sends and frees it. A form that
// was begun but not sent is freed here first.
DWORD CCurlClient::BeginPostForm(LPCWSTR url, LONG header) {
  FreeForm();
  if (!PrepareRequest(url)) return ConvertResult(CURLE_FAILED_INIT);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, &CCurlClient::WriteProcessFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(m_hCurl, CURLOPT_HEADER, static_cast<long>(header));
  SetCommonOptions();
  m_pForm = curl_mime_init(m_hCurl);
  return m_pForm ? RESULT_OK : RESULT_OUT_OF_MEMORY;
}

// Converts name and value to the given code page, with null as empty text. libcurl copies both, so
// the local strings may go when this returns.
DWORD CCurlClient::AddPostFieldString(LPCWSTR name, LPCWSTR value, int codePage) {
  if (!m_pForm) return RESULT_INVALID_OPERATION;
  curl_mimepart* part = curl_mime_addpart(m_pForm);
  if (!part) return RESULT_OUT_OF_MEMORY;
  std::string text = win::ToCodePage(value ? value : L"", static_cast<UINT>(codePage));
  curl_mime_name(part, win::ToCodePage(name ? name : L"", static_cast<UINT>(codePage)).c_str());
  curl_mime_data(part, text.data(), text.size());
  return RESULT_OK;
}

DWORD CCurlClient::AddPostFieldLong(LPCWSTR name, LONG value) {
  CString text;
  text.Format(L"%ld", value);
  return AddPostFieldString(name, text, CP_ACP);
}

DWORD CCurlClient::AddPostFieldFile(LPCWSTR name, LPCWSTR localPath) {
  if (!m_pForm) return RESULT_INVALID_OPERATION;
  curl_mimepart* part = curl_mime_addpart(m_pForm);
  if (!part) return RESULT_OUT_OF_MEMORY;
  curl_mime_name(part, Ansi(name).c_str());
  // The content is read while the form is being sent, so the file has to stay in place until
  // StartPostForm returns.
  curl_mime_filedata(part, win::NativePath(localPath).c_str());
  return RESULT_OK;
}

DWORD CCurlClient::StartPostForm() {
  if (!m_pForm || !m_hCurl) return RESULT_INVALID_OPERATION;
  if (curl_mimepart* part = curl_mime_addpart(m_pForm)) {
    curl_mime_name(part, "submit");
    curl_mime_data(part, "upload", CURL_ZERO_TERMINATED);
  }
  // The handle only points to the form, which is why FreeForm waits until Perform has returned.
  curl_easy_setopt(m_hCurl, CURLOPT_MIMEPOST, m_pForm);
  int code = Perform("CCurlClient::StartPostForm", "curl perform return :curl ret=%d,info=%s");
  CurlFailed("CCurlClient::StartPostForm", code, L"curl failed:res=%d, error=%s");
  FreeForm();
  return ConvertResult(code);
}

void CCurlClient::FreeForm() {
  if (!m_pForm) return;
  // Detached before it is freed, or the handle would keep a pointer to released memory.
  if (m_hCurl) curl_easy_setopt(m_hCurl, CURLOPT_MIMEPOST, nullptr);
  curl_mime_free(m_pForm);
  m_pForm = nullptr;
}

DWORD CCurlClient::DoFtpUpload(LPCWSTR url, LPCWSTR user, LPCWSTR password) {
  if (!PrepareRequest(url)) return ConvertResult(CURLE_FAILED_INIT);
  std::string account = Ansi(user) + ":" + Ansi(password);
  curl_easy_setopt(m_hCurl, CURLOPT_USERPWD, account.c_str());
  curl_easy_setopt(m_hCurl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(m_hCurl, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
  curl_easy_setopt(m_hCurl, CURLOPT_READFUNCTION, &CCurlClient::ReadProcessFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_READDATA, this);
  SetCommonOptions();
  // Without a positive total the size stays unset, and libcurl treats it as unknown.
  if (m_llTotalSize > 0) {
    CLIENT_LOG('d', "CCurlClient::DoFtpUpload", L"initfilesize=%I64u", m_llTotalSize);
    curl_easy_setopt(m_hCurl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_llTotalSize));
  }
  return ConvertResult(
      Perform("CCurlClient::DoFtpUpload", "curl perform return :curl ret=%d,info=%s, url=%s"));
}

// Resumes through SetOptionRange as DoHttpGet does, but judges by the curl code alone, since
// m_lHttpCode is filled for http urls only.
DWORD CCurlClient::DoFtpDownload(LPCWSTR url, LPCWSTR user, LPCWSTR password) {
  if (!PrepareRequest(url)) return ConvertResult(CURLE_FAILED_INIT);
  std::string account = Ansi(user) + ":" + Ansi(password);
  curl_easy_setopt(m_hCurl, CURLOPT_USERPWD, account.c_str());
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEFUNCTION, &CCurlClient::WriteProcessFunc);
  curl_easy_setopt(m_hCurl, CURLOPT_WRITEDATA, this);
  SetCommonOptions();
  SetOptionRange();
  int code = Perform("CCurlClient::DoFtpDownload", "curl perform return : curl ret=%d, info=%s, url=%s");
  CurlFailed("CCurlClient::DoFtpDownload", code, L"doHttpGet failed:res=%d, error=%s");
  return ConvertResult(code);
}
