// Starting the download of an online order and taking its end: the stock of
// what it sold is lowered, and the UI told, only after the cloud's copy of the
// order was merged (the order is no longer hidden), and only once.
#include <climits>
#include <map>

#include "cashier/managers/matrix_order.h"
#include "cashier/managers/order_manager.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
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
  // merged, and a reply without an order still unhides the stored one: only
  // an order that now carries the cloud's GUID counts as downloaded.
  bool merged = false;
  CString number;
  DWORD ret = ReadMerged(oid, merged, number);
  if (ret != RESULT_OK || !merged) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"order not merged after download:ret=%d,oid=%u", ret, oid);
    if (ret == RESULT_OK) HideAgain(oid);
    PlanRetry(oid);
    return ret != RESULT_OK ? ret : RESULT_OPERATION_FAILED;
  }
  if (m_done.count(oid) != 0) {
    __LogOutputA('w', kTag, this, fn, __LINE__, L"stock of order already lowered:oid=%u", oid);
    std::lock_guard<std::mutex> lock(m_downloadingMutex);
    m_downloading.RemoveKey(oid);
    return RESULT_OK;
  }
  ret = LowerStockOfOrder(oid);
  if (ret != RESULT_OK) {
    HideAgain(oid);
    PlanRetry(oid);
    return ret;
  }
  m_done.insert(oid);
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

void CMyOrderManager::HideAgain(UINT oid) {
  CDataManager* data = CDataManager::GetInstance();
  COrder order;
  order.id = oid;
  order.oHidden = 1;
  order.m_ullMask = OrderCol::oHidden;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data != nullptr ? data->SetOrder(order) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK)
    __LogOutputA('e', kTag, this, "CMyOrderManager::HideAgain", __LINE__, L"fail hide order:ret=%d,oid=%u",
                 ret, oid);
}

DWORD CMyOrderManager::LowerStockOfOrder(UINT oid) {
  const char* const fn = "CMyOrderManager::LowerStockOfOrder";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  DWORD ret = data->Begin();
  if (ret != RESULT_OK) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail begin:ret=%d,oid=%u", ret, oid);
    return ret;
  }
  auto fail = [&](DWORD code) {
    data->Rollback();
    return code;
  };

  // Two lines of one product lower it once, by their sum.
  std::map<UINT, long long> sums;
  COrderProduct line;
  line.opOrderId = oid;
  line.m_ullMask = OrderProductCol::opProductId | OrderProductCol::opCount;
  line.m_ullWhere = OrderProductCol::opOrderId;
  CDBSmartQuery* query = data->StartGetOrderProduct(line);
  if (query == nullptr && data->LastCursorFailed()) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail query order lines:oid=%u", oid);
    return fail(RESULT_SQL_FAILED);
  }
  while (query != nullptr && data->GetNextOrderProduct(query, line)) {
    if (line.opProductId == 0) {
      // A line of a product the till does not have holds no stock here.
      __LogOutputA('w', kTag, this, fn, __LINE__, L"line without local product:oid=%u", oid);
      continue;
    }
    sums[line.opProductId] += line.opCount;
  }
  if (query != nullptr) data->EndQuery(query);

  for (const auto& [pid, count] : sums) {
    if (count > LONG_MAX) {
      __LogOutputA('e', kTag, this, fn, __LINE__, L"count out of range:oid=%u,pid=%u", oid, pid);
      return fail(RESULT_INVALID_PARAM);
    }
    if (count == 0) continue;
    ret = data->UpdateProductStockBySales(pid, static_cast<LONG>(count));
    if (ret == RESULT_NOT_EXIST) {
      // Removed from the catalogue since the merge: nothing left to lower.
      __LogOutputA('w', kTag, this, fn, __LINE__, L"product of line gone:oid=%u,pid=%u", oid, pid);
      continue;
    }
    if (ret != RESULT_OK) {
      __LogOutputA('e', kTag, this, fn, __LINE__, L"fail update product stock:ret=%d,oid=%u,pid=%u,count=%ld",
                   ret, oid, pid, static_cast<LONG>(count));
      return fail(ret);
    }
  }
  ret = data->Commit();
  if (ret != RESULT_OK) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail commit stock:ret=%d,oid=%u", ret, oid);
    return fail(ret);
  }
  return RESULT_OK;
}
