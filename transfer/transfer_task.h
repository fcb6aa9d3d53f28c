// One upload or download job. It is at once a stored pelkTransfer row and the
// code that runs it: a chain of virtual steps (make a protocol, prepare the
// local file, transfer, finish the file, record the outcome) that derived
// tasks replace one at a time. The transfer manager stores, queues and runs
// tasks, each run on a thread of the manager's worker pool.
#pragma once

#include <atomic>
#include <cstdio>
#include <list>
#include <memory>

#include "data/records/transfer.h"
#include "transfer/curl_wake.h"
#include "transfer/transfer_types.h"

class CTransferProtocol;
class CTransferEndState;
class CTransferManager;

// The lists of the transfer manager a held task can be in.
enum E_TRANSFER_QUEUE {
  TRANSFER_QUEUE_NONE = 0,
  TRANSFER_QUEUE_MANUAL = 1,
  TRANSFER_QUEUE_WAIT = 2,
  TRANSFER_QUEUE_RUNNING = 3
};

class CTransferTask : public CTransfer {
  DECLARE_DYNCREATE(CTransferTask)
  friend class CTransferManager;

 public:
  CTransferTask();
  // Copies the record only.
  explicit CTransferTask(const CTransfer& src);
  CTransferTask(const CTransferTask& src);
  // Copies the record with both masks, the wish for an end event, manual
  // start, the row at the end, the result, the file-transfer flag, the local and temp file paths.
  CTransferTask& operator=(const CTransferTask& src);
  ~CTransferTask() override;

  virtual void Init();
  // A new task of the same class; the caller owns it.
  virtual CTransferTask* Clone() const;
  virtual void ReviseLocalFilename();
  virtual DWORD InitLoad();
  virtual DWORD LoadTaskData();
  virtual DWORD SaveTaskData();
  // The run's protocol, made once per run: the task keeps it and deletes it
  // when the run ends.
  virtual CTransferProtocol* CreateProtocol();
  virtual DWORD StartTransfer();
  virtual void StopTransfer();

 protected:
  virtual DWORD OnTransfer(CTransferProtocol* p);
  virtual DWORD OnStartUpload(CTransferProtocol* p);
  virtual DWORD OnUpload(CTransferProtocol* p);
  virtual void OnEndUpload(CTransferProtocol* p, DWORD result);
  virtual DWORD OnStartDownload(CTransferProtocol* p);
  virtual DWORD OnDownload(CTransferProtocol* p);
  virtual void OnEndDownload(CTransferProtocol* p, DWORD result);
  virtual void OnEndTransfer(CTransferProtocol* p, DWORD result);

 public:
  virtual size_t OnReadData(void* buffer, size_t size, size_t count);
  virtual size_t OnWriteData(CTransferProtocol* p, void* data, size_t size, size_t count);

  void SetManualStart(int bManualStart) { m_bManualStart = bManualStart; }
  int IsManualStart() const { return m_bManualStart; }
  // For a task held in memory (priority 1 or manual start) whose row only
  // records its outcome: the row is written once, at the end of its first
  // run, instead of when it is queued and again at its end. Nothing is lost
  // by a crash before then, as a held task's row never runs again.
  void SetRowAtEnd(int bRowAtEnd) { m_bRowAtEnd = bRowAtEnd; }
  void SetRetry(int bRetry) { m_bRetry = bRetry; }
  int IsRetry() const { return m_bRetry; }
  DWORD SetNotifyEvent(DWORD dwKind, DWORD dwEvent, LONG lData1, LONG lData2);
  DWORD SetNotifyEvent(const CTransferNotify* pNotify);
  // Only a task of priority 1 can be waited for: 0, else 31.
  DWORD CreateEndEvent();
  BOOL IsEndEventWanted() const { return m_bEndEventWanted; }
  // Waits up to five minutes for the run of the copy the manager made and
  // takes its result and error text; 22 when it has not ended by then.
  DWORD WaitEnd(DWORD dwTimeout = 300000);
  DWORD GetResult() const { return m_lResult; }
  const CString& GetError() const { return ftError; }
  // ftError := "(curl code)words" of the client's last failed transfer, in
  // the cashier's words; libcurl's own text goes to the log.
  void SetTransportError(CTransferProtocol* p);
  const CString& GetLocalFile() const { return m_csLocalFile; }
  BOOL IsFileTransfer() const { return m_bFileTransfer; }
  BOOL IsStopRequested() const { return m_bStopThread.load(std::memory_order_acquire); }
  void SetLocalFileNameFormat(LPCWSTR format) { m_csLocalFileNameFormat = format; }
  const CString& GetTempFile() const { return m_csTempFile; }
  int GetQueue() const { return m_nQueue; }

  std::atomic<BOOL> m_bStopThread{FALSE};
  DWORD m_lResult = 22;
  CString m_csLocalFile;

 protected:
  void NotifyEvent(E_TRANSFER_TASK_EVENT event);
  void FireEndEvent();
  CString CreateTempFile();
  DWORD MoveTempFile();
  DWORD OpenDownloadDiskFile(CTransferProtocol* p);
  void ResetDownloadFile(CTransferProtocol* p);
  void OnEndDownloadFile(CTransferProtocol* p, DWORD result);
  void CloseFile(CTransferProtocol* p);
  // Asks a run under way to stop and wakes its request.
  void RequestStop();

  BOOL m_bEndEventWanted = FALSE;
  std::shared_ptr<CTransferEndState> m_pEndEvent;
  // Signalled when the manager's run of the task has ended (null: never started).
  HANDLE m_hRunEnded = nullptr;
  BOOL m_bRetry = FALSE;
  BOOL m_bManualStart = FALSE;
  BOOL m_bRowAtEnd = FALSE;
  int m_nQueue = TRANSFER_QUEUE_NONE;
  std::list<CTransferTask*>::iterator m_queuePos;
  BOOL m_bFileTransfer = TRUE;
  CTransferProtocol* m_pProtocol = nullptr;
  CString m_csLocalFileNameFormat;
  CString m_csTempFile;
  FILE* m_pFile = nullptr;
  BOOL m_bLoaded = FALSE;  // re-created from its row by the manager
  CCurlWake m_wake;
};

// A file name that came from outside reduced to a safe base name: the part
// behind the last separator, without drive, ".." or control characters.
// Empty when nothing safe is left.
CString PelkSafeFileName(LPCWSTR name);
