// The HTTP, HTTPS and FTP client of the transfer tasks and the cloud calls:
// one libcurl easy handle per request behind a wide-string interface. Replies
// go into a buffer the caller owns, into an open file, or both; every libcurl
// code becomes one of the shared result codes through a fixed table.
//
// An object serves one request at a time, on the thread that owns it. Only
// http, https and ftp are spoken (redirects included), and every TLS request
// checks the server's certificate and host name against the system's CA store,
// or the CA file named by the environment variable PELK_CA_FILE.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

typedef void CURL;
typedef void CURLM;
struct curl_mime;
class CCurlWake;

// The longest one request may take, its reply included: the transfer ends it then.
inline constexpr long kPelkRequestTimeoutSeconds = 300;

class CCurlClient {
 public:
  CCurlClient();
  virtual ~CCurlClient();
  CCurlClient(const CCurlClient&) = delete;
  CCurlClient& operator=(const CCurlClient&) = delete;

  // libcurl's global set-up for every protocol; 1 (and a line on stderr) on failure.
  static int GlobalInit();
  static void GlobalCleanup();

  // Replaces the handle of the last request by a new one: 0, or 1 when none can be made.
  int InitCurl();
  void ResetCurlOptions();

  // The reply buffer: the caller keeps it alive until the request returns. A
  // request fills at most capacity - 1 bytes and keeps a 0 behind the reply.
  void SetInBuf(char* buffer, LONG capacity);
  void ResetInBuffer() { SetInBuf(nullptr, 0); }
  void SetOutData(char* data, LONG length);
  void ResetOutData() { SetOutData(nullptr, 0); }
  void SetUseSSL(int bUseSSL) { m_bUseSSL = bUseSSL; }
  void AutoUseSSL(LPCWSTR url);
  int IsUseSSL() const { return m_bUseSSL; }
  void SetTimeout(LONG timeout) { m_lTimeout = timeout; }
  LONG GetTimeout() const { return m_lTimeout; }
  void SetFileSize(LONGLONG size) { m_llTotalSize = size; }
  LONGLONG GetFileSize() const { return m_llTotalSize; }
  void SetCurFileSize(LONGLONG size) { m_llCurSize = size; }
  LONGLONG GetCurFileSize() const { return m_llCurSize; }
  void SetUploadFile(FILE* file);
  void SetDownloadFile(FILE* file);
  FILE* GetFile() const { return m_pFile; }
  void ResetDownloadFile();
  LONG GetInDataSize() const { return m_lInSize; }
  int GetLastCurlErrorCode() const { return m_nLastCurlCode; }
  LPCWSTR GetLastCurlErrorInfo() const { return m_strErrorInfo; }
  // libcurl's own words on the last failure (UTF-8), empty after a success.
  const char* GetCurlErrorBuffer() const { return m_szError; }
  // The HTTP status of the last request, 0 when none was read.
  LONG GetHttpCode() const { return m_lHttpCode; }
  // The last request left the client, whole or in part: the server may have
  // acted on it even though no reply was read. False when it never got that
  // far (the name not resolved, the connection or its TLS handshake refused).
  bool RequestSent() const { return m_bRequestSent; }

  BOOL HasHeader() const { return m_nHeaderLength != 0; }
  void ResetHeader() { m_nHeaderLength = 0; }
  void ParserHeader();
  int IsJsonData();
  // A response header by name (any case), after ParserHeader; null when absent.
  LPCWSTR GetHeader(LPCWSTR name) const;
  const CString& GetContentType() const { return m_strContentType; }
  const CString& GetContentDisposition() const { return m_strContentDisposition; }
  const CString& GetFileName() const { return m_strFileName; }

  DWORD ConvertResult(int code);

  // Requests: a shared result code, 0 for success.
  DWORD DoHttpGet(LPCWSTR url, LPCWSTR query, LONG header);
  DWORD DoHttpPost(LPCWSTR url, const char* body, LONG header);
  DWORD DoHttpPostFile(LPCWSTR url, LPCWSTR fieldName, LPCWSTR localFile, LONG header);
  DWORD BeginPostForm(LPCWSTR url, LONG header);
  DWORD AddPostFieldString(LPCWSTR name, LPCWSTR value, int codePage);
  DWORD AddPostFieldLong(LPCWSTR name, LONG value);
  DWORD AddPostFieldFile(LPCWSTR name, LPCWSTR localPath);
  DWORD StartPostForm();
  DWORD DoFtpUpload(LPCWSTR url, LPCWSTR user, LPCWSTR password);
  DWORD DoFtpDownload(LPCWSTR url, LPCWSTR user, LPCWSTR password);

  // Default reply writing: the in buffer, then the file.
  size_t BaseWriteProcess(void* data, size_t size, size_t count);

  // A running request ends at once (result 34) when the wake's owner asks it to stop.
  void SetWake(CCurlWake* pWake) { m_pWake = pWake; }
  bool AbortRequested() const { return IsAbortRequested(); }

  static size_t WriteProcessFunc(char* data, size_t size, size_t count, void* user);
  static size_t WriteHeaderFunc(char* data, size_t size, size_t count, void* user);
  static size_t ReadProcessFunc(char* buffer, size_t size, size_t count, void* user);

 protected:
  virtual size_t WriteProcess(void* data, size_t size, size_t count);
  virtual size_t WriteHeader(void* data, size_t size, size_t count);
  virtual size_t ReadProcess(void* buffer, size_t size, size_t count);
  // Asked while a request runs: true ends it with "abort by callback".
  virtual bool IsAbortRequested() const { return false; }

  // The first steps of every request: a new handle with reset options; false
  // (result 23 "fail init") when no handle can be made.
  bool PrepareRequest(LPCWSTR url);
  void SetCommonOptions();
  void SetOptionRange();
  // Runs the request, keeps its code and table text, writes the request's log line.
  int Perform(const char* function, const char* what);
  void LogPerform(const char* function, const char* format, int code);

 private:
  void FreeForm();
  bool CurlFailed(const char* function, int code, LPCWSTR what);

  char m_szError[4096];
  char m_szHeader[10240];
  int m_nHeaderLength = 0;
  std::map<std::wstring, CString> m_headers;  // names in lower case
  CString m_strContentType;
  CString m_strContentDisposition;
  CString m_strFileName;
  LONGLONG m_llTotalSize = 0;
  curl_mime* m_pForm = nullptr;
  FILE* m_pFile = nullptr;
  LONGLONG m_llCurSize = 0;
  char* m_pOutData = nullptr;
  LONG m_lOutLength = 0;
  LONG m_lOutPos = 0;
  char* m_pInBuf = nullptr;
  LONG m_lInCapacity = 0;
  LONG m_lInSize = 0;
  LONG m_lTimeout = 600;
  int m_nLastCurlCode = 0;
  CString m_strErrorInfo;
  CURL* m_hCurl = nullptr;
  CURLM* m_hMulti = nullptr;
  int m_bUseSSL = 0;
  LONG m_lHttpCode = 0;
  bool m_bRequestSent = false;
  CString m_strUrl;            // the request's address, as logged (secrets masked)
  bool m_bCheckRange = false;  // a byte range was asked: the first reply bytes tell whether it was honoured
  bool m_bHttp = false;
  CCurlWake* m_pWake = nullptr;
};
