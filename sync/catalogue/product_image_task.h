// One product's image fetched in the background into the product image folder,
// its file name recorded in the product row. A stored task keeps its product
// id in its parameters, so it still knows its product after a restart.
#pragma once

#include "sync/calls/sync_task.h"
#include "sync/calls/task_params.h"

// What an image task keeps in its row: the product.
struct tagPRODUCT_IMAGE_PARAMS {
  UINT pid = 0;
};
#define PELK_PRODUCT_IMAGE_PARAMS(PARAM) PARAM(pid, PARAM_KEPT)

// Fetches one product's image into the product image folder and writes its file
// name into the product row; keeps pid in its row. A failure leaves the row's
// image name as it was.
class CGetProductImageTask : public TSyncTaskKind<CGetProductImageTask, CSyncTask> {
  DECLARE_SYNC_TASK(CGetProductImageTask)

 public:
  static constexpr tagSYNC_TASK_KIND kKind{.protocol = L"HTTP", .kind = L"GetProductImage", .isSend = 0};

  using TSyncTaskKind::TSyncTaskKind;
  CGetProductImageTask() = default;
  CGetProductImageTask(UINT bid, UINT pid);

  void Init() override;
  DECLARE_TASK_PARAMS()

  tagPRODUCT_IMAGE_PARAMS m_params;

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override;
  DWORD OnDownload(CTransferProtocol* p) override;
  void OnEndDownload(CTransferProtocol* p, DWORD result) override;
  void OnEndTransfer(CTransferProtocol* p, DWORD result) override;
};
