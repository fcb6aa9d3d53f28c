/*
 * Downloads one product's image to disk and notes the file's name in the product row.
 * OnStartDownload picks the folder and reads the address from the row, OnDownload makes the
 * transfer and checks that an image came back, and OnEndTransfer writes the name once the file is
 * in place. The steps share the product id in m_params and the ft fields of the base task, so they
 * rely on running in that order.
 */
#include "sync/catalogue/product_image_task.h"

#include "data/data_manager.h"
#include "data/records/product.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/image_reply.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/catalogue_columns.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CGetProductImageTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CGetProductImageTask";

}  // namespace

IMPLEMENT_TASK_PARAMS(CGetProductImageTask, PELK_PRODUCT_IMAGE_PARAMS)

CGetProductImageTask::CGetProductImageTask(UINT bid, UINT pid) : TSyncTaskKind(bid, 0) { m_params.pid = pid; }

void CGetProductImageTask::Init() {
  TSyncTaskKind::Init();
  m_params = {};
}

DWORD CGetProductImageTask::OnStartDownload(CTransferProtocol* p) {
  LPCSTR fn = "CGetProductImageTask::OnStartDownload";
  CDataManager* data = CDataManager::GetInstance();
  CFileManager* files = CFileManager::GetInstance();
  if (!data || !files) return RESULT_INTERNAL_ERROR;
  // A folder already set on the task is kept; the product image folder is just the default.
  if (ftLocalFolder.IsEmpty()) {
    files->GetProductImageFolderPath(ftBusinessId, ftLocalFolder);
    SYNC_LOG('d', kClass, fn, L"download image to local folder=%s", ftLocalFolder.GetString());
  }
  // A stored name is written inside the folder only.
  ftLocalFileName = PelkSafeFileName(ftLocalFileName);
  m_csLocalFile.Empty();
  CProduct product;
  product.id = m_params.pid;
  product.m_ullMask = ProductCol::pImageUrl;
  product.m_ullWhere = ProductCol::id;
  DWORD ret = data->GetProduct(product);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, fn, L"[%u]query product failed:ret=%d,pid=%u", id, ret, m_params.pid);
    ftError.Format(L"(%u)查询商品信息失败", ret);
    return ret;
  }
  ftUrl = product.pImageUrl;
  SYNC_LOG('d', kClass, fn, L"[%u]success get download url=%s", id, PelkMaskSecrets(ftUrl).GetString());
  // The address comes from the row, so it is tested before the transfer gets it; one that is not a
  // web address ends the task with RESULT_INVALID_PARAM.
  if (!PelkIsWebAddress(ftUrl)) {
    SYNC_LOG('e', kClass, fn, L"[%u]product image url is not http:pid=%u", id, m_params.pid);
    ftError.Format(L"(%u)商品图片地址无效", static_cast<UINT>(RESULT_INVALID_PARAM));
    return RESULT_INVALID_PARAM;
  }
  p->SetUseSSL(0);
  p->SetUrl(ftUrl);
  PrepareResponse(p);
  return CSyncTask::OnStartDownload(p);
}

DWORD CGetProductImageTask::OnDownload(CTransferProtocol* p) {
  DWORD ret = p->StartDownload();
  if (ret != RESULT_OK) {
    SetTransportError(p);
    return ret;
  }
  // A finished transfer may still carry an error answer instead of a picture, so the reply and its
  // size are checked before the result counts as success.
  return PelkCheckImageReply(*this, ResponseBuffer(), p->GetInDataSize(), kClass,
                             "CGetProductImageTask::OnDownload", L"商品图片下载失败:%s");
}

void CGetProductImageTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CGetProductImageTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

void CGetProductImageTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  // The base handler runs first, since the test below looks at the temporary file name as it
  // stands after that.
  CSyncTask::OnEndTransfer(p, result);
  SYNC_LOG('d', kClass, "CGetProductImageTask::OnEndTransfer", L"[%u]file=%s,filename=%s", id,
           m_csLocalFile.GetString(), ftLocalFileName.GetString());
  // Only a file that arrived and is in place under its name is recorded.
  if (result != RESULT_OK || !GetTempFile().IsEmpty() || ftLocalFileName.IsEmpty()) return;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return;
  CProduct product;
  product.id = m_params.pid;
  // Only pImage is in the mask, so the update leaves the row's other columns out; a failed write
  // is just logged, as this method has no result to return.
  product.pImage = ftLocalFileName;
  product.m_ullMask = ProductCol::pImage;
  product.m_ullWhere = ProductCol::id;
  DWORD ret = data->SetProduct(product);
  if (ret != RESULT_OK)
    SYNC_LOG('e', kClass, "CGetProductImageTask::OnEndTransfer", L"[%u]set product image fail:ret=%d,pid=%u",
             id, ret, m_params.pid);
}
