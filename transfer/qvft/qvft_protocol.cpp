/*
 * Links libcurl's callbacks to the task being served, and runs the FTP and HTTP transfers.
 * Received blocks and upload reads go to the task, whose header step can set flags that change
 * what happens to the body. The Start methods return once the transfer has ended, with 0 for
 * success.
 */
#include "transfer/qvft/qvft_protocol.h"

#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_task.h"

size_t CFileProtocol::WriteProcess(const char* data, size_t size, size_t count) {
  const size_t n = size * count;
  // libcurl takes a count other than the block's size as a write error, so 0 ends the transfer.
  if (m_bAbortBody) return 0;
  // Claiming the whole block lets the reply run to its end without reaching the task's file or
  // callback.
  if (m_bDiscardBody) return n;
  return m_pTask->OnWriteData(data, n);
}

size_t CFileProtocol::ReadProcess(char* buffer, size_t size, size_t count) {
  return m_pTask->OnReadData(buffer, size * count);
}

void CFileProtocol::OnHeaderDone() { m_pTask->OnRecvHeader(); }

uint32_t CFtpProtocol::StartUpload() {
  QVFT_LOG('i', "CFtpProtocol", "CFtpProtocol::StartUpload", "upload from url=%s", GetUrl().c_str());
  const uint32_t ret = DoFtpUpload(GetUrl().c_str(), GetUser().c_str(), GetPassword().c_str());
  QVFT_LOG('i', "CFtpProtocol", "CFtpProtocol::StartUpload", "upload complete.url=%s, ret=%d",
           GetUrl().c_str(), ret);
  return ret;
}

uint32_t CFtpProtocol::StartDownload() {
  QVFT_LOG('i', "CFtpProtocol", "CFtpProtocol::StartDownload", "download from url=%s", GetUrl().c_str());
  const uint32_t ret = DoFtpDownload(GetUrl().c_str(), GetUser().c_str(), GetPassword().c_str());
  QVFT_LOG('i', "CFtpProtocol", "CFtpProtocol::StartDownload", "download complete.url=%s, ret=%d",
           GetUrl().c_str(), ret);
  return ret;
}

uint32_t CHttpProtocol::StartDownload() {
  // The masked text is for the log lines only; the request needs the real URL.
  const std::string masked = QvftMaskUrl(GetUrl());
  QVFT_LOG('i', "CHttpProtocol", "CHttpProtocol::StartDownload", "download from url=%s", masked.c_str());
  const uint32_t ret = DoHttpGet(GetUrl().c_str());
  QVFT_LOG('i', "CHttpProtocol", "CHttpProtocol::StartDownload", "http get done: ret=%d,url=%s", ret,
           masked.c_str());
  return ret;
}
