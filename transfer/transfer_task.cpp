// A task's life cycle, its run, its notifications and its end event.
#include "transfer/transfer_task.h"

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/handle.h"
#include "platform/win/sync.h"
#include "transfer/end_state.h"
#include "transfer/failure_text.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_protocol.h"

// Runs one transfer from the choice of protocol to the recorded outcome. StartTransfer makes the
// protocol, OnTransfer takes it through the start, transfer and end steps of one direction, and
// OnEndTransfer closes the file and sets the status. m_lResult and ftError carry the outcome to
// FireEndEvent, which hands it to the waiter in WaitEnd. The stop flag and m_wake are shared with
// the thread that asks for a stop, while the protocol and the open file belong to a single run.
IMPLEMENT_DYNCREATE(CTransferTask, CTransfer)

CTransferTask::CTransferTask() { CTransferTask::Init(); }

CTransferTask::CTransferTask(const CTransfer& src) : CTransfer(src) { CTransferTask::Init(); }

CTransferTask::CTransferTask(const CTransferTask& src) : CTransfer() {
  // Init has to come before the assignment: run after it, it would reset the result and flags just
  // copied.
  CTransferTask::Init();
  *this = src;
}

// Live state stays with the target: the protocol, open file, run handle, queue place and end event
// are not copied, so two tasks never close or delete the same one.
CTransferTask& CTransferTask::operator=(const CTransferTask& src) {
  if (this == &src) return *this;
  CTransfer::operator=(src);
  m_ullMask = src.m_ullMask;
  m_ullWhere = src.m_ullWhere;
  m_bEndEventWanted = src.m_bEndEventWanted;
  m_bManualStart = src.m_bManualStart;
  m_bRowAtEnd = src.m_bRowAtEnd;
  m_lResult = src.m_lResult;
  m_bFileTransfer = src.m_bFileTransfer;
  m_csLocalFile = src.m_csLocalFile;
  m_csTempFile = src.m_csTempFile;
  return *this;
}

CTransferTask::~CTransferTask() {
  // The run uses the protocol and the file, so it must have ended before they are freed. A derived
  // part is already destroyed here; a subclass whose steps use its own fields has to stop the run
  // in its own destructor.
  CTransferTask::StopTransfer();
  delete m_pProtocol;
  m_pProtocol = nullptr;
  if (m_pFile) std::fclose(m_pFile);
}

// Overwrites the protocol, file and run handle without releasing them, so it may only be called
// while the task holds none.
void CTransferTask::Init() {
  m_bEndEventWanted = FALSE;
  m_pEndEvent.reset();
  m_hRunEnded = nullptr;
  m_bStopThread = FALSE;
  m_bRetry = FALSE;
  m_lResult = RESULT_HTTP_FAILED;  // not run yet
  m_bFileTransfer = TRUE;
  m_pProtocol = nullptr;
  m_pFile = nullptr;
  m_bManualStart = FALSE;
  m_nQueue = TRANSFER_QUEUE_NONE;
  m_queuePos = {};
}

// The runtime class gives the copy the dynamic type of this task, but the assignment is the one of
// CTransferTask: a subclass with fields of its own has to override Clone to carry them over. Null
// when the object can't be created.
CTransferTask* CTransferTask::Clone() const {
  CRuntimeClass* pClass = GetRuntimeClass();
  CTransferTask* pTask = pClass ? static_cast<CTransferTask*>(pClass->CreateObject()) : nullptr;
  if (pTask) *pTask = *this;
  return pTask;
}

DWORD CTransferTask::InitLoad() {
  m_csLocalFile.Format(L"%s/%s", static_cast<LPCWSTR>(ftLocalFolder), static_cast<LPCWSTR>(ftLocalFileName));
  return RESULT_OK;
}

DWORD CTransferTask::LoadTaskData() { return RESULT_UNSUPPORTED; }
DWORD CTransferTask::SaveTaskData() { return RESULT_UNSUPPORTED; }

CTransferProtocol* CTransferTask::CreateProtocol() {
  // A repeated call within a run gets the same object; StartTransfer clears the pointer at the
  // end, so the next run picks up a changed URL or account.
  if (m_pProtocol) return m_pProtocol;
  CTransferProtocol* p = nullptr;
  if (ftProtocol.CompareNoCase(L"FTP") == 0) {
    p = new CFtpProtocol;
  } else if (ftProtocol.CompareNoCase(L"HTTP") == 0) {
    p = new CHttpProtocol;
  } else if (ftProtocol.CompareNoCase(L"HTTPS") == 0) {
    p = new CHttpProtocol;
    p->SetUseSSL(1);
  } else {
    TASK_LOG('e', "CTransferTask::CreateProtocol", L"[%u]unsupport protocol=%s", id,
             static_cast<LPCWSTR>(ftProtocol));
    return nullptr;
  }
  p->SetTask(this);
  p->SetWake(&m_wake);
  p->SetUrl(ftUrl);
  p->SetAccount(ftUser, ftPwd);
  m_pProtocol = p;
  return p;
}

DWORD CTransferTask::StartTransfer() {
  TASK_LOG('d', "CTransferTask::StartTransfer", L"[%u]guid=%s", id, static_cast<LPCWSTR>(ftGuid));
  m_lResult = RESULT_OK;
  CTransferProtocol* p = CreateProtocol();
  DWORD result;
  if (!p) {
    result = RESULT_UNSUPPORTED;
    ftError.Format(L"(%u)unsupport protocol=%s", id, static_cast<LPCWSTR>(ftProtocol));
  } else {
    result = OnTransfer(p);
  }
  // Set before OnEndTransfer so that an override already finds it; m_lResult is what gets
  // returned, so the override can still change the outcome. p is null here for an unknown
  // protocol.
  m_lResult = result;
  OnEndTransfer(p, result);
  delete m_pProtocol;
  m_pProtocol = nullptr;
  return m_lResult;
}

void CTransferTask::RequestStop() {
  // The flag goes first, so that a request woken from a stall already finds it set. OnReadData and
  // OnWriteData check it at each block.
  m_bStopThread = TRUE;
  m_wake.Wake();
}

// Blocks without limit until the run has ended, so the run's own thread must not call it. Without
// a run handle it returns at once and leaves the stop flag alone.
void CTransferTask::StopTransfer() {
  TASK_LOG('d', "CTransferTask::StopTransfer", L"[%u]guid=%s", id, static_cast<LPCWSTR>(ftGuid));
  if (!m_hRunEnded) return;
  RequestStop();
  WaitForSingleObject(m_hRunEnded, INFINITE);
  CloseHandle(m_hRunEnded);
  m_hRunEnded = nullptr;
}

// The end step is called whenever the start step succeeded, even if the transfer failed, and
// skipped when the start step failed.
DWORD CTransferTask::OnTransfer(CTransferProtocol* p) {
  if (ftIsSend) {
    DWORD r = OnStartUpload(p);
    if (r != RESULT_OK) {
      TASK_LOG('e', "CTransferTask::OnTransfer", L"[%u]call OnStartUpload failed:ret=%d", id, r);
      return r;
    }
    r = OnUpload(p);
    OnEndUpload(p, r);
    return r;
  }
  DWORD r = OnStartDownload(p);
  if (r != RESULT_OK) {
    TASK_LOG('e', "CTransferTask::OnTransfer", L"[%u]call OnStartDownload failed:ret=%d", id, r);
    return r;
  }
  r = OnDownload(p);
  OnEndDownload(p, r);
  return r;
}

void CTransferTask::SetTransportError(CTransferProtocol* p) {
  const int code = p->GetLastCurlErrorCode();
  TASK_LOG('e', "CTransferTask::SetTransportError", L"[%u]transfer failed:(%d)%s", id, code,
           p->GetLastCurlErrorInfo());
  ftError = PelkTransportFailureText(code);
}

DWORD CTransferTask::OnUpload(CTransferProtocol* p) {
  DWORD r = p->StartUpload();
  if (r != RESULT_OK) SetTransportError(p);
  return r;
}

DWORD CTransferTask::OnDownload(CTransferProtocol* p) {
  DWORD r = p->StartDownload();
  if (r != RESULT_OK) SetTransportError(p);
  return r;
}

void CTransferTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  // Closes a file that a failed start step left open; after a normal end step m_pFile is already
  // null and this does nothing.
  CloseFile(p);
  m_lResult = result;
  if (result != RESULT_OK) {
    TASK_LOG('e', "CTransferTask::OnEndTransfer", L"transfer failed:file=%s,ret=%d",
             static_cast<LPCWSTR>(m_csLocalFile), result);
    ftStatus = L"FAIL";
  } else {
    ftStatus = L"DONE";
  }
}

DWORD CTransferTask::SetNotifyEvent(DWORD dwKind, DWORD dwEvent, LONG lData1, LONG lData2) {
  ftReqKind = dwKind;
  ftNotifyEvent = dwEvent;
  ftNotifyData1 = lData1;
  ftNotifyData2 = lData2;
  return RESULT_OK;
}

DWORD CTransferTask::SetNotifyEvent(const CTransferNotify* pNotify) {
  if (!pNotify) return RESULT_INVALID_PARAM;
  return SetNotifyEvent(pNotify->m_dwKind, pNotify->m_dwEvent, pNotify->m_lData1, pNotify->m_lData2);
}

void CTransferTask::NotifyEvent(E_TRANSFER_TASK_EVENT event) {
  // A kind of 0 means that nobody asked to be notified.
  if (ftReqKind == 0) return;
  CEventManager* manager = CEventManager::GetInstance();
  if (!manager) return;
  CEventData data;
  data.SetKind(ftReqKind);
  data.SetEventId(static_cast<int>(ftNotifyEvent));
  // Receivers read the parameters by position: event, guid, then the two data values.
  data.AddParamInt(event);
  data.AddParam(COleVariant(ftGuid));
  data.AddParamInt(static_cast<int>(static_cast<LONG>(ftNotifyData1)));
  data.AddParamInt(static_cast<int>(static_cast<LONG>(ftNotifyData2)));
  DWORD ret = manager->PostEvent(&data);
  if (ret != RESULT_OK)
    TASK_LOG('e', "CTransferTask::NotifyEvent", L"[%u]post notify failed:kind=%u,event=%u,ret=%d", id,
             ftReqKind, ftNotifyEvent, ret);
}

DWORD CTransferTask::CreateEndEvent() {
  if (ftPriority != FILE_PRIORITY_HIGH) {
    TASK_LOG('e', "CTransferTask::CreateEndEvent", L"end event must be run in high priority task:kind=%s",
             static_cast<LPCWSTR>(ftKind));
    return RESULT_INVALID_OPERATION;
  }
  // The end state is opened by guid, so the guid must exist first and must not change afterwards.
  if (ftGuid.IsEmpty()) CreateFileGuid();
  m_pEndEvent = CTransferEndState::Open(ftGuid);
  m_bEndEventWanted = TRUE;
  return RESULT_OK;
}

void CTransferTask::FireEndEvent() {
  // Passes on the result and error text as they are now, so call it only once both are final.
  if (m_pEndEvent) m_pEndEvent->Signal(m_lResult, ftError);
}

DWORD CTransferTask::WaitEnd(DWORD dwTimeout) {
  TASK_LOG('d', "CTransferTask::WaitEnd", L"id=%u,kind=%s", id, static_cast<LPCWSTR>(ftKind));
  if (!m_pEndEvent) {
    TASK_LOG('e', "CTransferTask::WaitEnd", L"end event was not been created:kind=%s",
             static_cast<LPCWSTR>(ftKind));
    return m_lResult;
  }
  // Locals take the outcome, so a timeout leaves ftError as it was.
  DWORD result = RESULT_OK;
  CString error;
  if (m_pEndEvent->Wait(dwTimeout, result, error)) {
    m_lResult = result;
    ftError = error;
  } else {
    TASK_LOG('e', "CTransferTask::WaitEnd", L"[%u]wait end timeout:guid=%s", id,
             static_cast<LPCWSTR>(ftGuid));
    m_lResult = RESULT_HTTP_FAILED;  // not ended
  }
  // Dropped after a timeout too: a second call does not wait but logs an error and returns the
  // result stored here.
  m_pEndEvent.reset();
  return m_lResult;
}
