// One upload or download: what to move and where, its attempts on a thread of
// its own, its events, resume from the temporary file, the move into place,
// and its task file.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "transfer/qvft/qvft.h"
#include "transfer/qvft/qvft_protocol.h"

class CFileManager;
class CMarkupA;

class CFileTransferTask {
 public:
  enum TransferState : uint32_t { kNew = 0, kTransferring = 1, kDone = 2, kFailed = 3 };
  enum QueueState : uint32_t { kQueueNone = 0, kQueueManual = 1, kQueueWait = 2, kQueueRunning = 3 };

  explicit CFileTransferTask(CFileManager* manager);
  CFileTransferTask(const CFileTransferTask& other);
  CFileTransferTask& operator=(const CFileTransferTask&) = delete;
  virtual ~CFileTransferTask();

  virtual CFileTransferTask* Clone() const { return new CFileTransferTask(*this); }
  // The subclass's own part of the task file (nothing here).
  virtual void LoadTaskData(CMarkupA& /*doc*/) {}
  virtual void SaveTaskData(CMarkupA& /*doc*/) const {}
  virtual uint32_t CreateProtocol();
  virtual uint32_t OnUpload();
  virtual uint32_t OnDownload();
  virtual void OnEndTransfer(uint32_t result);

  void SetDownloadFile(const char* localPath);
  void SetUploadFile(const char* localFile);

  // 0, or 16 when the file cannot be written.
  uint32_t SaveTaskFile();
  // 0, or 8 when the file cannot be read or holds no "task" element.
  uint32_t LoadTaskFile(const char* path);

  // 0, 11 (already running) or 15 (no thread).
  uint32_t StartTransfer();
  // Waits for the transfer thread; with save, writes the task file unless the
  // transfer finished.
  void StopTransfer(bool save);

  // Steps of an attempt, called by the protocol object.
  size_t OnReadData(char* buffer, size_t size);
  size_t OnWriteData(const char* data, size_t size);
  void OnRecvHeader();

  // Pause after a failed attempt: 2000 ms; tests shorten it.
  static void SetRetryPauseMs(int ms);

  // Fields; the exported functions fill a temporary, the manager keeps clones.
  int32_t m_nPriority = 0;
  int32_t m_bIsUpload = 0;
  int64_t m_nFileSize = 0;
  int64_t m_nCurrentSize = 0;
  uint32_t m_nResult = 0;
  uint32_t m_nFlags = 0;
  std::string m_strError;
  std::string m_strGuid;
  std::string m_strKind = "common";
  std::string m_strProtocol;
  std::string m_strUrl;
  std::string m_strUser;
  std::string m_strPassword;
  std::string m_strMime;
  std::string m_strFileName;
  std::string m_strFolderPath;
  std::string m_strFilePath;
  std::string m_strTempPath;
  std::string m_strTaskFilePath;
  CFileManager* m_pManager;
  uint32_t m_nQueueState = kQueueNone;
  uint32_t m_nLogNumber = 0;
  uint32_t m_nAttempts = 0;
  std::atomic<int> m_bStop{0};
  std::atomic<uint32_t> m_nTransferState{kNew};
  uint32_t m_nMaxRetry = 3;
  uint32_t m_nTimeout = 60000;
  FILE* m_pOpenFile = nullptr;
  std::unique_ptr<CFileProtocol> m_pProtocol;
  WQEventCallback m_pCallback = nullptr;
  void* m_pUserData = nullptr;

 protected:
  // Calls the callback, if any, with the head filled in; 0 without one.
  int32_t Fire(WQEVENT& event) const;
  // Moves the finished temporary file to its final path: 0, or 12.
  uint32_t MoveDownloadFile();
  // Opens the temporary file for appending (or anew): 0, or 17 with the error set.
  uint32_t OpenTempFile();
  void CloseFile();
  // A text made with printf rules.
  static std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));
  // m_strError := what (may be empty) followed by "(code)words" of the
  // protocol's last failed transfer, in the caller's words; libcurl's own text
  // goes to the log. result is the transfer's result.
  void SetTransportError(const char* what, uint32_t result);

  int64_t m_nResumeOffset = 0;

 private:
  void ThreadMain();
  void DoTransfer();

  std::thread m_thread;
  std::atomic<bool> m_bThreadRunning{false};
};
