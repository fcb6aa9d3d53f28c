// A task's run on a worker thread: the attempts of one run, the outcome written to the
// task's row, the notifications, the end event and the task's own deletion.
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "transfer/end_state.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_manager.h"

namespace {

constexpr int kMaxAttempts = 3;

}  // namespace

void CTransferManager::DoTransfer(CTransferTask* pTask) {
  MANAGER_LOG('d', "CTransferManager::DoTransfer", L"guid=%s", static_cast<LPCWSTR>(pTask->ftGuid));
  if (pTask->ftReqKind != 0) pTask->NotifyEvent(TRANSFER_TASK_EVENT_BEGIN);

  for (int attempt = 1;; ++attempt) {
    pTask->m_bRetry = FALSE;
    if (pTask->StartTransfer() == RESULT_OK || !pTask->m_bRetry || attempt >= kMaxAttempts ||
        pTask->IsStopRequested())
      break;
  }

  if (pTask->m_bRowAtEnd && pTask->id == 0) {
    // Its first run's end is its row's first write, with every column.
    const DWORD ret = StoreNewRow(pTask);
    if (ret != RESULT_OK)
      MANAGER_LOG('e', "CTransferManager::DoTransfer",
                  L"fail add file transfer to db: ret=%d,guid=%s,kind=%s", ret,
                  static_cast<LPCWSTR>(pTask->ftGuid), static_cast<LPCWSTR>(pTask->ftKind));
  } else if (CDataManager* data = CDataManager::GetInstance()) {
    CTransfer row(*pTask);
    row.ftUrl = PelkMaskSecrets(pTask->ftUrl);
    row.m_ullMask = TransferCol::ftRetry | TransferCol::ftIsSend | TransferCol::ftStatus |
                    TransferCol::ftError | TransferCol::ftUrl | TransferCol::ftMime |
                    TransferCol::ftFileName | TransferCol::ftLocalFileName | TransferCol::ftLocalFolder |
                    TransferCol::ftFileSize | TransferCol::ftCurrentSize | TransferCol::ftTaskData;
    row.m_ullWhere = TransferCol::id;
    DWORD ret = data->SetTransfer(row);
    if (ret != RESULT_OK)
      MANAGER_LOG('e', "CTransferManager::DoTransfer", L"update file transfer fail:ret=%d,tid=%u,guid=%s",
                  ret, pTask->id, static_cast<LPCWSTR>(pTask->ftGuid));
  }

  if (pTask->ftReqKind != 0) pTask->NotifyEvent(TRANSFER_TASK_EVENT_END);

  if (pTask->m_bEndEventWanted) {
    if (!pTask->m_pEndEvent) {
      if (pTask->ftPriority == FILE_PRIORITY_HIGH) {
        if (pTask->ftGuid.IsEmpty()) pTask->CreateFileGuid();
        pTask->m_pEndEvent = CTransferEndState::Open(pTask->ftGuid);
      } else {
        MANAGER_LOG('e', "CTransferManager::DoTransfer",
                    L"end event must be run in high priority task:kind=%s",
                    static_cast<LPCWSTR>(pTask->ftKind));
      }
    }
    pTask->FireEndEvent();
  }

  // A stopped run is the stopper's to settle; a finished one goes away.
  if (!pTask->m_bManualStart && !pTask->IsStopRequested()) {
    MANAGER_LOG('d', "CTransferManager::DoTransfer", L"auto delete file task guid=%s",
                static_cast<LPCWSTR>(pTask->ftGuid));
    PostSelf(MTX_ONLINE_DELETE_TASK, pTask->ftGuid);
  }
}
