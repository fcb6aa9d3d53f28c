// A plain cloud task for the tests: posts its two parameters to "echo" with
// the user's token and judges the reply. Its parameters carry no secret, so it can be only queued and
// re-created from its row.
#pragma once

#include <string>

#include "sync/calls/sync_task.h"

class CEchoTask : public CSyncTask {
  DECLARE_SYNC_TASK(CEchoTask)

 public:
  CEchoTask();
  CEchoTask(UINT bid, UINT uid, LPCWSTR key, UINT count);
  CEchoTask(const CEchoTask& src);
  explicit CEchoTask(const CTransfer& src);

  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  CString m_strKey;
  UINT m_nCount = 0;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }

 private:
  void SetKindFields();
};

extern const tagTRANSFER_TASK_INFO kEchoTaskInfo;
