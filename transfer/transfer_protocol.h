// The protocols a transfer task runs: a client that also knows the address
// and the account of its transfer and hands its data callbacks to the task
// that owns it, so the task decides where the bytes come from and go to.
#pragma once

#include "platform/win/cstring.h"
#include "transfer/curl_client.h"

class CTransferTask;

class CTransferProtocol : public CCurlClient {
 public:
  CTransferProtocol() = default;
  // A copy has the address and the account, no task and a fresh client.
  CTransferProtocol(const CTransferProtocol& src);
  CTransferProtocol& operator=(const CTransferProtocol& src);
  ~CTransferProtocol() override = default;

  virtual CTransferProtocol* Clone() const = 0;
  // One transfer on the calling thread; RESULT_UNSUPPORTED where the protocol has none.
  virtual DWORD StartUpload();
  virtual DWORD StartDownload();

  // An address beginning with "https" (any case) also sets the TLS flag.
  void SetUrl(LPCWSTR url);
  void SetAccount(LPCWSTR user, LPCWSTR password);
  const CString& GetUrl() const { return m_strUrl; }
  const CString& GetUser() const { return m_strUser; }
  const CString& GetPasswd() const { return m_strPassword; }
  void SetTask(CTransferTask* pTask) { m_pTask = pTask; }
  CTransferTask* GetTask() const { return m_pTask; }

 protected:
  size_t WriteProcess(void* data, size_t size, size_t count) override;
  size_t ReadProcess(void* buffer, size_t size, size_t count) override;
  bool IsAbortRequested() const override;

  CString m_strUrl;
  CString m_strUser;
  CString m_strPassword;
  CTransferTask* m_pTask = nullptr;
};

class CHttpProtocol : public CTransferProtocol {
 public:
  CHttpProtocol() = default;
  CHttpProtocol(const CHttpProtocol& src) = default;
  CTransferProtocol* Clone() const override { return new CHttpProtocol(*this); }
  DWORD StartDownload() override;
};

class CFtpProtocol : public CTransferProtocol {
 public:
  CFtpProtocol() = default;
  CFtpProtocol(const CFtpProtocol& src) = default;
  CTransferProtocol* Clone() const override { return new CFtpProtocol(*this); }
  DWORD StartUpload() override;
  DWORD StartDownload() override;
};
