// The client's state, its data callbacks, the response header and the result table.
#include "transfer/curl_client.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include "foundation/framework/result_codes.h"
#include "foundation/helpers/text_helpers.h"
#include "platform/win/codepage.h"
#include "platform/win/tchar.h"
#include "transfer/curl_result_table.h"
#include "transfer/curl_wake.h"
#include "transfer/transfer_log.h"

namespace {

// The length of a file just opened (nothing of it buffered yet): one call,
// where seeking to its end and back took five for each image fetched.
LONGLONG FileLength(FILE* file) {
  struct stat st;
  if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return st.st_size;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& ch : text) ch = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
  return text;
}

}  // namespace

CCurlClient::CCurlClient() {
  m_szError[0] = '\0';
  m_szHeader[0] = '\0';
}

CCurlClient::~CCurlClient() {
  FreeForm();
  if (m_hCurl) curl_easy_cleanup(m_hCurl);
  if (m_hMulti) curl_multi_cleanup(m_hMulti);
}

int CCurlClient::GlobalInit() {
  CURLcode code = curl_global_init(CURL_GLOBAL_ALL);
  if (code != CURLE_OK) {
    std::fprintf(stderr, "curl_global_init failed: %d \n", static_cast<int>(code));
    return 1;
  }
  return 0;
}

void CCurlClient::GlobalCleanup() { curl_global_cleanup(); }

int CCurlClient::InitCurl() {
  if (m_hCurl) {
    curl_easy_cleanup(m_hCurl);
    m_hCurl = nullptr;
  }
  m_hCurl = curl_easy_init();
  if (!m_hCurl) {
    std::fprintf(stderr, "curl_easy_init failed\n");
    return 1;
  }
  m_nLastCurlCode = 0;
  m_strErrorInfo.Empty();
  return 0;
}

void CCurlClient::ResetCurlOptions() {
  if (m_hCurl) curl_easy_reset(m_hCurl);
}

void CCurlClient::SetInBuf(char* buffer, LONG capacity) {
  m_pInBuf = buffer;
  m_lInCapacity = buffer ? std::max<LONG>(capacity, 0) : 0;
  m_lInSize = 0;
}

void CCurlClient::SetOutData(char* data, LONG length) {
  m_pOutData = data;
  m_lOutLength = data ? std::max<LONG>(length, 0) : 0;
  m_lOutPos = 0;
}

void CCurlClient::AutoUseSSL(LPCWSTR url) {
  if (url && _wcsnicmp(url, L"https", 5) == 0) m_bUseSSL = 1;
}

void CCurlClient::SetUploadFile(FILE* file) {
  m_pFile = file;
  if (file) m_llTotalSize = FileLength(file);
}

void CCurlClient::SetDownloadFile(FILE* file) {
  m_pFile = file;
  if (file) m_llCurSize = FileLength(file);
}

void CCurlClient::ResetDownloadFile() {
  m_strFileName.Empty();
  m_strContentType.Empty();
  m_strContentDisposition.Empty();
  m_llTotalSize = 0;
}

// --- Data callbacks ---

size_t CCurlClient::WriteProcessFunc(char* data, size_t size, size_t count, void* user) {
  return static_cast<CCurlClient*>(user)->WriteProcess(data, size, count);
}

size_t CCurlClient::WriteHeaderFunc(char* data, size_t size, size_t count, void* user) {
  return static_cast<CCurlClient*>(user)->WriteHeader(data, size, count);
}

size_t CCurlClient::ReadProcessFunc(char* buffer, size_t size, size_t count, void* user) {
  return static_cast<CCurlClient*>(user)->ReadProcess(buffer, size, count);
}

size_t CCurlClient::WriteProcess(void* data, size_t size, size_t count) {
  return BaseWriteProcess(data, size, count);
}

size_t CCurlClient::BaseWriteProcess(void* data, size_t size, size_t count) {
  size_t n = size * count;
  if (m_bCheckRange) {
    // A server that ignores the range sends the whole file again: start over
    // instead of appending it behind the part already held.
    m_bCheckRange = false;
    long status = 0;
    if (m_hCurl) curl_easy_getinfo(m_hCurl, CURLINFO_RESPONSE_CODE, &status);
    if (m_bHttp && status != 206) {
      CLIENT_LOG('i', "CCurlClient::BaseWriteProcess", L"range ignored: httpcode=%d, restart at 0",
                 static_cast<int>(status));
      m_lInSize = 0;
      m_llCurSize = 0;
      if (m_pFile) {
        std::fflush(m_pFile);
        if (ftruncate(fileno(m_pFile), 0) != 0 || std::fseek(m_pFile, 0, SEEK_SET) != 0) return 0;
      }
    }
  }
  size_t copied = 0;
  if (m_pInBuf && m_lInCapacity > 0) {
    size_t room = static_cast<size_t>(m_lInCapacity - 1 - m_lInSize);
    copied = std::min(n, room);
    if (copied) std::memcpy(m_pInBuf + m_lInSize, data, copied);
    m_lInSize += static_cast<LONG>(copied);
    m_pInBuf[m_lInSize] = '\0';
  }
  if (m_pFile) {
    size_t written = std::fwrite(data, 1, n, m_pFile);
    m_llCurSize += static_cast<LONGLONG>(written);
    return written;
  }
  return copied;
}

size_t CCurlClient::WriteHeader(void* data, size_t size, size_t count) {
  size_t n = size * count;
  size_t room = sizeof(m_szHeader) - 1 - static_cast<size_t>(m_nHeaderLength);
  size_t take = std::min(n, room);
  if (take) {
    std::memcpy(m_szHeader + m_nHeaderLength, data, take);
    m_nHeaderLength += static_cast<int>(take);
    m_szHeader[m_nHeaderLength] = '\0';
  }
  return n;
}

size_t CCurlClient::ReadProcess(void* buffer, size_t size, size_t count) {
  if (m_pFile) {
    size_t got = std::fread(buffer, size, count, m_pFile);
    m_llCurSize += static_cast<LONGLONG>(got * size);
    return got * size;
  }
  if (m_pOutData) {
    size_t take = std::min(size * count, static_cast<size_t>(m_lOutLength - m_lOutPos));
    std::memcpy(buffer, m_pOutData + m_lOutPos, take);
    m_lOutPos += static_cast<LONG>(take);
    return take;
  }
  return 0;
}

// --- Response header ---

void CCurlClient::ParserHeader() {
  m_headers.clear();
  if (m_nHeaderLength == 0) return;
  std::wstring text = win::FromAnsi(std::string_view(m_szHeader, static_cast<size_t>(m_nHeaderLength)));
  size_t at = 0;
  while (at < text.size()) {
    size_t cr = text.find(L'\r', at);
    if (cr == std::wstring::npos || cr == at) break;
    std::wstring line = text.substr(at, cr - at);
    size_t colon = line.find(L':');
    if (colon != std::wstring::npos) {
      size_t value = line.find_first_not_of(L" \t", colon + 1);
      m_headers[Lower(line.substr(0, colon))] =
          value == std::wstring::npos ? CString() : CString(line.substr(value).c_str());
    }
    at = cr + 2;
  }
  if (LPCWSTR type = GetHeader(L"Content-Type")) m_strContentType = type;
  if (LPCWSTR length = GetHeader(L"Content-Length")) m_llTotalSize = _wcstoi64(length, nullptr, 10);
  if (LPCWSTR disposition = GetHeader(L"Content-disposition")) {
    m_strContentDisposition = disposition;
    m_strFileName = PELKParserParameter(disposition, L"filename", L'=');
  }
}

LPCWSTR CCurlClient::GetHeader(LPCWSTR name) const {
  auto it = m_headers.find(Lower(name ? name : L""));
  return it == m_headers.end() ? nullptr : static_cast<LPCWSTR>(it->second);
}

int CCurlClient::IsJsonData() {
  LPCWSTR type = GetHeader(L"Content-Type");
  if (!type) return 0;
  m_strContentType = type;
  m_strContentType.MakeLower();
  return m_strContentType.Find(L"application/json") >= 0 ? 1 : 0;
}

DWORD CCurlClient::ConvertResult(int code) {
  const tagCURL_RESULT* row = PelkCurlResult(code);
  if (!row) return RESULT_INTERNAL_ERROR;
  if (code == 0) return RESULT_OK;
  CLIENT_LOG('d', "CCurlClient::ConvertResult", L"curl return:code=%d,cursize=%ld", code, m_lInSize);
  return row->dwResult;
}
