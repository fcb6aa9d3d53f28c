// One product's image fetched in the background into the product image folder,
// its file name recorded in the product row. A stored task keeps its product
// id in its parameters, so it still knows its product after a restart.
#pragma once

#include "sync/calls/sync_task.h"

class CGetProductImageTask : public TSyncTaskKind<CGetProductImageTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetProductImageTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"GetProductImage", .isSend = 0};

  CGetProductImageTask();
  CGetProductImageTask(UINT bid, UINT pid);
  CGetProductImageTask(const CGetProductImageTask& src);
  explicit CGetProductImageTask(const CTransfer& src);

  void Init() override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override;

  UINT m_pid = 0;

 protected:
  DWORD OnStartUpload(CTransferProtocol*) override { return 20; }
  void OnEndUpload(CTransferProtocol*, DWORD) override {}
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
};
