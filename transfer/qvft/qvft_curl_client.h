// The library's own libcurl client: 8-bit texts, FTP upload and download,
// HTTP GET with byte ranges, multipart form POST, an HTTP proxy, and the
// mapping of libcurl's codes to the library's result codes.
#pragma once

#include <curl/curl.h>
#include <stdint.h>
#include <stdio.h>

#include <map>
#include <string>

class CCurlClient {
 public:
  static constexpr uint32_t kHeaderBufferSize = 10240;

  CCurlClient();
  virtual ~CCurlClient();
  CCurlClient(const CCurlClient&) = delete;
  CCurlClient& operator=(const CCurlClient&) = delete;

  // Data steps (libcurl's callbacks land here).
  virtual size_t WriteProcess(const char* data, size_t size, size_t count);
  virtual size_t WriteHeader(const char* data, size_t size, size_t count);
  virtual size_t ReadProcess(char* buffer, size_t size, size_t count);
  // The reply header is complete (after its blank line).
  virtual void OnHeaderDone() {}

  // libcurl's global state, once per start of the library: 0 or libcurl's code.
  static int GlobalInit();
  static void GlobalCleanup();
  // libcurl's code as the library's result; text gets the table text (empty
  // for codes without a row).
  static uint32_t ConvertCode(int code, std::string* text);

  int InitCurl();
  void SetCommonOptions();
  void SetOptionRange();

  uint32_t DoFtpUpload(const char* url, const char* user, const char* password);
  uint32_t DoFtpDownload(const char* url, const char* user, const char* password);
  uint32_t DoHttpGet(const char* url);

  // Multipart form: begin, add parts, send.
  int BeginPostForm(const char* url);
  bool AddFormText(const char* name, const char* value);
  bool AddFormFile(const char* name, const char* path);
  uint32_t StartPostForm();

  void SetAccount(const char* user, const char* password);
  void SetProxy(int use, const char* host, int port, const char* user, const char* password);
  // The file that an upload reads, and its size.
  void SetUploadFile(FILE* file, int64_t size);

  void ParserHeader();
  void ClearHeader();

  const std::string& GetUrl() const { return m_strUrl; }
  void SetUrl(const std::string& url) { m_strUrl = url; }
  const std::string& GetUser() const { return m_strUser; }
  const std::string& GetPassword() const { return m_strPassword; }
  int GetLastCode() const { return m_nLastCode; }
  const std::string& GetLastText() const { return m_strLastText; }
  // Status of the last complete HTTP reply header, 0 before one.
  long GetHttpStatus() const { return m_nHttpStatus; }
  // A header value, the name compared without case; empty when absent.
  std::string GetHeader(const char* name) const;
  const char* GetHeaderBuffer() const { return m_szHeader; }

  // Set directly by the owning task.
  std::string m_strMime;
  std::string m_strDisposition;
  std::string m_strHeaderFileName;
  int64_t m_nFileSize = 0;
  FILE* m_pFile = nullptr;        // receives the data
  FILE* m_pUploadFile = nullptr;  // provides the data of an upload
  int64_t m_nOffset = 0;          // resume offset, then counted up by the writes
  const char* m_pInBuffer = nullptr;
  uint32_t m_nInLength = 0;
  uint32_t m_nInPos = 0;
  char* m_pOutBuffer = nullptr;
  uint32_t m_nOutCapacity = 0;
  uint32_t m_nOutPos = 0;
  uint32_t m_nTimeout = 30;  // seconds

 protected:
  // Stores the code and its text, releases the handle, converts.
  uint32_t Finish(CURLcode code);
  void ReleaseCurl();

  char m_szHeader[kHeaderBufferSize];
  uint32_t m_nHeaderLength = 0;
  long m_nHttpStatus = 0;
  std::map<std::string, std::string> m_mapHeader;
  std::string m_strUrl;
  std::string m_strUser;
  std::string m_strPassword;
  curl_mime* m_pForm = nullptr;
  int m_nLastCode = 0;
  std::string m_strLastText;
  CURL* m_hCurl = nullptr;
  int m_bUseProxy = 0;
  std::string m_strProxyHost;
  int m_nProxyPort = 80;
  std::string m_strProxyUser;
  std::string m_strProxyPassword;
};
