/*
 * Asks the cloud for the member price of one product, its stock in a region, or both in one
 * request. OnDownload turns the local product and customer ids into the cloud ids (rid) kept in
 * their rows, posts them as a form and hands the reply to ParserResponse, which copies the price
 * and stock parts into the task's fields for the caller. The customer id and the region decide
 * which of the two questions goes into the form, so they must be set before the task runs.
 */
#include "sync/catalogue/price_stock_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/catalogue/catalogue_columns.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CGetPriceAndStockTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CGetPriceAndStockTask";

// Sends the id as unsigned decimal text: 3000000000 goes out with those digits, where a signed
// 32-bit format would make it negative.
void AddIdField(CTransferProtocol* p, LPCWSTR name, UINT value) {
  CString text;
  text.Format(L"%u", value);
  p->AddPostFieldString(name, text, CP_UTF8);
}

}  // namespace

CGetPriceAndStockTask::CGetPriceAndStockTask(UINT bid, UINT uid, UINT pid, UINT cid, LPCWSTR region)
    : TSyncTaskKind(bid, uid) {
  m_pid = pid;
  m_customer.id = cid;
  m_strRegion = region ? region : L"";
}

void CGetPriceAndStockTask::Init() {
  TSyncTaskKind::Init();
  m_pid = 0;
}

DWORD CGetPriceAndStockTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CGetPriceAndStockTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

void CGetPriceAndStockTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CGetPriceAndStockTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

DWORD CGetPriceAndStockTask::OnDownload(CTransferProtocol* p) {
  LPCSTR fn = "CGetPriceAndStockTask::OnDownload";
  CDataManager* data = CDataManager::GetInstance();
  ICloudEndpoint* sync = Endpoint();
  if (!data || !sync) return RESULT_INTERNAL_ERROR;
  // m_ullWhere names the columns to match and m_ullMask those to read back, so this finds the row
  // by its local id and fetches just rid. If the row can't be read, the call ends before anything
  // is sent.
  CProduct product;
  product.id = m_pid;
  product.m_ullMask = ProductCol::rid;
  product.m_ullWhere = ProductCol::id;
  DWORD ret = data->GetProduct(product);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, fn, L"fail query product:ret=%d,pid=%u", ret, m_pid);
    return ret;
  }
  const UINT cid = m_customer.id;
  UINT customerRid = 0;
  if (cid != 0) {
    CCustomer customer;
    customer.id = cid;
    customer.m_ullMask = CustomerCol::rid;
    customer.m_ullWhere = CustomerCol::id;
    if ((ret = data->GetCustomer(customer)) != RESULT_OK) {
      SYNC_LOG('e', kClass, fn, L"fail query customer:ret=%d,cid=%u", ret, cid);
      return ret;
    }
    customerRid = customer.rid;
  }
  if ((ret = sync->GetPriceAndStockUrl(ftBusinessId, ftUserId, ftUrl)) != RESULT_OK) {
    SYNC_LOG('e', kClass, fn, L"[%u]generate list product failed:ret=%d,m_bid=%u", id, ret, ftBusinessId);
    ftError.Format(L"(%u)generate list product url failed", ret);
    return ret;
  }
  PrepareResponse(p);
  p->SetUseSSL(0);  // an "https" address sets it again
  ret = p->BeginPostForm(ftUrl, 0);
  // A failed BeginPostForm skips the fields and StartPostForm and falls into the same error branch
  // as a failed post. For a product with rid 345, customer 0 and region East, the form holds
  // pid=345, region=East and qstock=1, with no cid or qprice.
  if (ret == RESULT_OK) {
    AddIdField(p, L"pid", product.rid);
    if (cid != 0) {
      AddIdField(p, L"cid", customerRid);
      p->AddPostFieldLong(L"qprice", 1);
    }
    if (!m_strRegion.IsEmpty()) {
      p->AddPostFieldString(L"region", m_strRegion, CP_UTF8);
      p->AddPostFieldLong(L"qstock", 1);
    }
    ret = p->StartPostForm();
  }
  if (ret != RESULT_OK) {
    SYNC_LOG('e', kClass, fn, L"[%u]http post fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(ftUrl).GetString());
    SetTransportError(p);
    return ret;
  }
  return ParserResponse(p);
}

DWORD CGetPriceAndStockTask::ParserResponse(CTransferProtocol* p) {
  Json::Value root;
  DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK) {
    if (GetErrorCode() != 0)
      SYNC_DISPLAY('e', "CGetPriceAndStockTask::ParserResponse", L"查询失败:%s", ftError.GetString());
    return ret;
  }
  // The price and stock parts are independent: one that is absent or not an object is passed over,
  // its fields stay as they were, and the method still returns RESULT_OK.
  if (const Json::Value* price = PelkJsonMember(root, "price"); price && price->isObject()) {
    DWORD point = 0;
    JsonGetStringSetMask(*price, "name", m_customer.bcDisplay, CP_UTF8, FALSE, m_customer.m_ullMask,
                         CustomerCol::bcDisplay);
    JsonGetStringSetMask(*price, "vip", m_customer.bcClass, CP_UTF8, FALSE, m_customer.m_ullMask,
                         CustomerCol::bcClass);
    // point is read as unsigned but bcPoint is an int, so it goes through a local and its mask bit
    // is set by hand.
    if (JsonGetUint(*price, "point", point)) {
      m_customer.bcPoint = static_cast<int>(point);
      m_customer.m_ullMask |= CustomerCol::bcPoint;
    }
    JsonGetUint(*price, "price", m_nVipPrice);
    SYNC_LOG('i', kClass, "CGetPriceAndStockTask::ParserResponse", L"success get vip price=%lu for %s",
             m_nVipPrice, m_customer.bcDisplay.GetString());
  }
  if (const Json::Value* stock = PelkJsonMember(root, "stock"); stock && stock->isObject()) {
    JsonGetString(*stock, "address", m_strAddress, CP_UTF8, FALSE);
    JsonGetUint(*stock, "stock", m_nStock);
    SYNC_LOG('i', kClass, "CGetPriceAndStockTask::ParserResponse", L"success get stock=%lu for %s(%s)",
             m_nStock, m_strRegion.GetString(), m_strAddress.GetString());
  }
  return RESULT_OK;
}
