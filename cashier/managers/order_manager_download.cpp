// Starting the download of an online order and taking its end: the UI is
// told only after the cloud's copy of the order was merged (the order is no
// longer hidden), which lowered the stock of what it sold in the same
// transaction, once.

#include "cashier/managers/matrix_order.h"
#include "cashier/managers/order_manager.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "sync/orders/order_access_manager.h"
#include "transfer/transfer_types.h"

namespace {

constexpr wchar_t kTag[] = L"CMyOrderManager";
// The answer to a notice of an order whose download runs already.
constexpr DWORD kAlreadyDownloading = 9;

}  // namespace

DWORD CMyOrderManager::OnMtxDownloadOnlineOrder(UINT oid) {
  const char* const fn = "CMyOrderManager::OnMtxDownloadOnlineOrder";
  __LogOutputA('i', kTag, this, fn, __LINE__, L"oid=%u", oid);
  if (IsDownloading(oid)) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"order already downloading:oid=%u", oid);
    return kAlreadyDownloading;
  }
  bool merged = false;
  CString number;
  DWORD ret = ReadMerged(oid, merged, number);
  if (ret == RESULT_NOT_EXIST) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"no such order:oid=%u", oid);
    return ret;
  }
  // Once merged the order is the cloud's and its stock moved: never again.
  if (ret == RESULT_OK && merged) {
    __LogOutputA('i', kTag, this, fn, __LINE__, L"order already downloaded:oid=%u,onum=%s", oid,
                 number.GetString());
    return RESULT_OK;
  }
  const UINT attempt = m_nextAttempt++;
  if (m_nextAttempt == 0 || m_nextAttempt > 0x7fffffff) m_nextAttempt = 1;
  {
    std::lock_guard<std::mutex> lock(m_downloadingMutex);
    m_downloading.SetAt(oid, attempt);
  }
  COrderAccessManager* access = COrderAccessManager::GetInstance();
  CString error;
  const CTransferNotify notify(GetEventKind(), MATRIX_ORDER_EVENT_END_DOWNLOAD_ONLINE, static_cast<LONG>(oid),
                               static_cast<LONG>(attempt));
  ret = access != nullptr ? access->GetOnlineOrder(GetLoginUserId(), oid, 0, error, &notify)
                          : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail create query online order task:ret=%d,oid=%u,error=%s",
                 ret, oid, error.GetString());
    PlanRetry(oid);
    return ret;
  }
  __LogOutputA('i', kTag, this, fn, __LINE__, L"success create query online order task:oid=%u", oid);
  return RESULT_OK;
}

DWORD CMyOrderManager::OnMtxEndDownloadOnlineOrder(UINT oid, DWORD result) {
  const char* const fn = "CMyOrderManager::OnMtxEndDownloadOnlineOrder";
  __LogOutputA('i', kTag, this, fn, __LINE__, L"oid=%u,ret=%d", oid, result);
  if (!IsDownloading(oid)) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"no download of order known:oid=%u", oid);
    return RESULT_NOT_EXIST;
  }
  if (result != RESULT_OK) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail download online order:oid=%u,ret=%d", oid, result);
    PlanRetry(oid);
    return result;
  }
  // The task reports success also when the cloud's order could not be
  // merged: only an order that now carries the cloud's GUID, shown, counts as
  // downloaded. The merge that showed it lowered its stock in the same
  // transaction; a merge that failed left it hidden, to be tried again.
  bool merged = false;
  CString number;
  DWORD ret = ReadMerged(oid, merged, number);
  if (ret != RESULT_OK || !merged) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"order not merged after download:ret=%d,oid=%u", ret, oid);
    PlanRetry(oid);
    return ret != RESULT_OK ? ret : RESULT_OPERATION_FAILED;
  }
  ResetTries(oid);
  {
    std::lock_guard<std::mutex> lock(m_downloadingMutex);
    m_downloading.RemoveKey(oid);
  }
  CMyUIManager* ui = CMyUIManager::GetInstance();
  if (ui == nullptr) {
    __LogOutputA('w', kTag, this, fn, __LINE__, L"no ui manager:oid=%u", oid);
    return RESULT_OK;
  }
  ui->OrderNotifyRecvOnline(oid);
  return RESULT_OK;
}

DWORD CMyOrderManager::ReadMerged(UINT oid, bool& merged, CString& number) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  COrder order;
  order.id = oid;
  order.m_ullMask = OrderCol::oHidden | OrderCol::oNumber | OrderCol::oGuid;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data->GetOrder(order);
  if (ret == RESULT_OK) {
    // A notice stores the order hidden and without GUID; the cloud's copy brings both.
    merged = order.oHidden == 0 && !order.oGuid.IsEmpty();
    number = order.oNumber;
  } else if (ret != RESULT_NOT_EXIST) {
    __LogOutputA('e', kTag, this, "CMyOrderManager::ReadMerged", __LINE__, L"fail query order:ret=%d,oid=%u",
                 ret, oid);
  }
  return ret;
}
