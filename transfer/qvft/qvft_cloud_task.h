// The cloud file task: uploads a local file to the cloud file service as a
// multipart form, or downloads a cloud file by its guid, with a new access
// token for every attempt.
#pragma once

#include <string>

#include "transfer/qvft/qvft_task.h"

class CPelkFileTask : public CFileTransferTask {
 public:
  static constexpr size_t kReplyBufferSize = 40960;
  static constexpr uint32_t kReplyWindow = 10240;  // the part of the buffer a reply fills

  explicit CPelkFileTask(CFileManager* manager);
  CPelkFileTask(const CPelkFileTask& other);

  CFileTransferTask* Clone() const override { return new CPelkFileTask(*this); }
  void LoadTaskData(CMarkupA& doc) override;
  void SaveTaskData(CMarkupA& doc) const override;
  uint32_t OnUpload() override;
  uint32_t OnDownload() override;

  uint32_t MakeUploadUrl(std::string& url);
  uint32_t MakeDownloadUrl(std::string& url);
  uint32_t ParserUploadResponse();
  uint32_t ParserDownloadResponse();

  std::string m_strFolder;     // kept in the task file; never filled here
  std::string m_strCloudGuid;  // given for a download, taken from an upload's reply
  uint32_t m_nErrCode = 0;
  std::string m_strErrMsg;

 private:
  void ClearReply();
  uint32_t GetToken(std::string& token, const char* failLog);

  char m_szReply[kReplyBufferSize];
};
