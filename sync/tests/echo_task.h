// A plain cloud task for the tests: posts its two parameters to "echo" with
// the user's token and judges the reply. Its parameters carry no secret, so it can be only queued and
// re-created from its row.
#pragma once

#include <string>

#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

struct tagECHO_PARAMS {
  CString key;
  UINT count = 0;
};
#define PELK_ECHO_PARAMS(PARAM) PARAM(key, PARAM_KEPT) PARAM(count, PARAM_KEPT)

class CEchoTask : public TSyncTaskKind<CEchoTask, CSyncTask> {
  DECLARE_SYNC_TASK(CEchoTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.kind = L"Echo", .isSend = 1};

  using TSyncTaskKind::TSyncTaskKind;
  CEchoTask() = default;
  CEchoTask(UINT bid, UINT uid, LPCWSTR key, UINT count);

  DECLARE_TASK_PARAMS()

  tagECHO_PARAMS m_params;

 protected:
  DWORD OnStartUpload(CTransferProtocol* p) override;
  DWORD OnUpload(CTransferProtocol*) override { return 0; }
};

extern const tagTRANSFER_TASK_INFO kEchoTaskInfo;
