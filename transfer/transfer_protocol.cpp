/*
 * Ties a transfer's address and account to the curl client and passes its data callbacks to the
 * owning task. A worker calls StartUpload or StartDownload, which blocks until the transfer ends;
 * meanwhile the client asks the task for bytes, gives it bytes, or checks whether to stop. The
 * task must therefore be set before the start and outlive the call.
 */
#include "transfer/transfer_protocol.h"

#include "foundation/framework/result_codes.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_task.h"

CTransferProtocol::CTransferProtocol(const CTransferProtocol& src)
    : CCurlClient(), m_strUrl(src.m_strUrl), m_strUser(src.m_strUser), m_strPassword(src.m_strPassword) {}

// The target keeps its own client and its own task; only the address and account are taken over.
CTransferProtocol& CTransferProtocol::operator=(const CTransferProtocol& src) {
  if (this != &src) {
    m_strUrl = src.m_strUrl;
    m_strUser = src.m_strUser;
    m_strPassword = src.m_strPassword;
  }
  return *this;
}

// The base refuses both directions. HTTP overrides the download only, so an HTTP upload ends here.
DWORD CTransferProtocol::StartUpload() { return RESULT_UNSUPPORTED; }
DWORD CTransferProtocol::StartDownload() { return RESULT_UNSUPPORTED; }

void CTransferProtocol::SetUrl(LPCWSTR url) {
  m_strUrl = url;
  AutoUseSSL(url);
}

void CTransferProtocol::SetAccount(LPCWSTR user, LPCWSTR password) {
  m_strUser = user;
  m_strPassword = password;
}

size_t CTransferProtocol::WriteProcess(void* data, size_t size, size_t count) {
  // Without a task no byte is accepted, which a libcurl write callback reports as a failed write.
  return m_pTask ? m_pTask->OnWriteData(this, data, size, count) : 0;
}

size_t CTransferProtocol::ReadProcess(void* buffer, size_t size, size_t count) {
  // Without a task there is nothing to send: 0 from a libcurl read callback means the end of the
  // data.
  return m_pTask ? m_pTask->OnReadData(buffer, size, count) : 0;
}

// This is how a stop requested on another thread reaches a transfer under way. Without a task
// nothing can ask for an abort.
bool CTransferProtocol::IsAbortRequested() const { return m_pTask && m_pTask->IsStopRequested(); }

DWORD CHttpProtocol::StartDownload() {
  // The masked copy is for the log lines only; the request itself needs the full address.
  CString url = PelkMaskSecrets(m_strUrl);
  PELK_FT_LOG('d', L"CHttpProtocol", "CHttpProtocol::StartDownload", L"download from url=%s",
              static_cast<LPCWSTR>(url));
  DWORD ret = DoHttpGet(m_strUrl, nullptr, 0);
  PELK_FT_LOG('d', L"CHttpProtocol", "CHttpProtocol::StartDownload", L"http get done: ret=%d,url=%s", ret,
              static_cast<LPCWSTR>(url));
  return ret;
}

DWORD CFtpProtocol::StartUpload() {
  CString url = PelkMaskSecrets(m_strUrl);
  PELK_FT_LOG('d', L"CFtpProtocol", "CFtpProtocol::StartUpload", L"upload from url=%s",
              static_cast<LPCWSTR>(url));
  // The account is passed beside the address, so it need not be part of the URL.
  DWORD ret = DoFtpUpload(m_strUrl, m_strUser, m_strPassword);
  PELK_FT_LOG('d', L"CFtpProtocol", "CFtpProtocol::StartUpload", L"upload complete.url=%s, ret=%d",
              static_cast<LPCWSTR>(url), ret);
  return ret;
}

DWORD CFtpProtocol::StartDownload() {
  CString url = PelkMaskSecrets(m_strUrl);
  PELK_FT_LOG('d', L"CFtpProtocol", "CFtpProtocol::StartDownload", L"download from url=%s",
              static_cast<LPCWSTR>(url));
  DWORD ret = DoFtpDownload(m_strUrl, m_strUser, m_strPassword);
  PELK_FT_LOG('d', L"CFtpProtocol", "CFtpProtocol::StartDownload", L"download complete.url=%s, ret=%d",
              static_cast<LPCWSTR>(url), ret);
  return ret;
}
