// Stored file downloads: CGetFileTask fetches one address into a local file
// and expects a JSON document from the cloud; CGetBusinessLogoTask fetches a
// business's logo image into its logo folder.
#pragma once

#include "sync/calls/sync_task.h"

// Sends a GET to ftUrl and writes the reply into ftLocalFolder/ftLocalFileName
// through a temporary file; keeps nothing in its row but the transfer fields. A
// failure, or a JSON reply with an error code, leaves no file behind.
class CGetFileTask : public TSyncTaskKind<CGetFileTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetFileTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"GetFile", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetFileTask() = default;
  CGetFileTask(UINT bid, LPCWSTR url, LPCWSTR localFolder, LPCWSTR localFileName);

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
  // Judges what arrived: 0 for a JSON document without an error code.
  virtual DWORD ParserResponse(CTransferProtocol* p);
};

// Fetches the business's logo image into the business's logo folder; a failure
// leaves the folder as it was.
class CGetBusinessLogoTask : public TSyncTaskKind<CGetBusinessLogoTask, CGetFileTask> {
  DECLARE_SYNC_TASK(CGetBusinessLogoTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"GetBusinessLogo"};

  using TSyncTaskKind::TSyncTaskKind;
  CGetBusinessLogoTask() = default;
  explicit CGetBusinessLogoTask(UINT bid);

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
  // An image: 0 when the file arrived (no JSON), else the cloud's answer.
  DWORD ParserResponse(CTransferProtocol* p) override;
};
