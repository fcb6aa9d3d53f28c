// Protocol objects: a libcurl client bound to the task it serves. A task makes
// one per attempt.
#pragma once

#include "transfer/qvft/qvft_curl_client.h"

class CFileTransferTask;

class CFileProtocol : public CCurlClient {
 public:
  explicit CFileProtocol(CFileTransferTask* task) : m_pTask(task) {}

  size_t WriteProcess(const char* data, size_t size, size_t count) override;
  size_t ReadProcess(char* buffer, size_t size, size_t count) override;
  void OnHeaderDone() override;

  virtual CFileProtocol* Clone() const = 0;
  // 21 (WQ_E_NOT_SUPPORTED) unless the protocol offers the direction.
  virtual uint32_t StartUpload() { return 21; }
  virtual uint32_t StartDownload() { return 21; }

  // The client's own write step, for the task's write step.
  size_t StoreData(const char* data, size_t size) { return CCurlClient::WriteProcess(data, 1, size); }

  // Set by the task's header step: the body of this reply must not reach the
  // task (a refused reply), or must end the transfer (a range we cannot use).
  bool m_bDiscardBody = false;
  bool m_bAbortBody = false;

 protected:
  CFileTransferTask* m_pTask;
};

class CFtpProtocol : public CFileProtocol {
 public:
  using CFileProtocol::CFileProtocol;
  CFileProtocol* Clone() const override { return new CFtpProtocol(m_pTask); }
  uint32_t StartUpload() override;
  uint32_t StartDownload() override;
};

class CHttpProtocol : public CFileProtocol {
 public:
  using CFileProtocol::CFileProtocol;
  CFileProtocol* Clone() const override { return new CHttpProtocol(m_pTask); }
  uint32_t StartDownload() override;
};
