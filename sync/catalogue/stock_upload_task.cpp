// The main-stock till's upload of its stock: every product of the business,
// 20 a request, with the absolute figure of each.
#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_body.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/stock_columns.h"
#include "sync/catalogue/stock_tasks.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

using namespace pelkstock;

// Sends the stock figure of each product of the business to the cloud in pages of up to 20.
// OnUpload gets the address and the station's guid, then reads a page from the database, builds
// its body and hands it to PostPage, which posts it and passes the reply to
// ParserUdpateStockResponse. The offset is the only progress kept and lives in OnUpload alone, so
// a new run starts again from the first product.
IMPLEMENT_SYNC_TASK(CUploadStationStockTask, CStockTask)

namespace {
constexpr int kCurlRecvError = 56;  // the request went out, its reply was lost
}  // namespace

IMPLEMENT_TASK_PARAMS(CUploadStationStockTask, PELK_STOCK_LIST_PARAMS)

DWORD CUploadStationStockTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CUploadStationStockTask::OnUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  SYNC_DISPLAY('i', fn, L"准备上传库存...");
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetUploadStationStockUrl, url);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CUploadStationStockTask", fn,
             L"[%u]generate update station stock url failed:ret=%d,m_bid=%u,m_uid=%d", id, ret, ftBusinessId,
             ftUserId);
    ftError.Format(L"(%u)generate upload stock url failed", ret);
    return ret;
  }
  SYNC_LOG('i', L"CUploadStationStockTask", fn, L"[%u]success generate upload stock url=%s", id,
           PelkMaskSecrets(url).GetString());
  ftUrl = url;

  CStation station;
  if ((ret = LoadStation(station, StationCol::sGuid, fn)) != RESULT_OK) return ret;

  int offset = 0;
  for (;;) {
    // One record serves as the filter and as the row GetNextProduct fills, so each page starts
    // with a fresh one. m_ullMask names the columns read, m_ullWhere the one matched.
    CProduct product;
    product.pBusinessId = ftBusinessId;
    product.m_ullMask = ProductCol::id | ProductCol::pGuid | ProductCol::pStock;
    product.m_ullWhere = ProductCol::pBusinessId;
    Json::Value body(Json::objectValue);
    PelkSetJsonValue(body, "stationGuid", station.sGuid, CP_UTF8);
    Json::Value products(Json::arrayValue);
    CDBSmartQuery* query = data->StartGetProduct(product, kPageSize, offset);
    if (query) {
      while (data->GetNextProduct(query, product)) {
        Json::Value item(Json::objectValue);
        PelkSetJsonValue(item, "guid", product.pGuid, CP_UTF8);
        item["stock"] = Json::UInt(static_cast<UINT>(product.pStock));
        products.append(item);
      }
      // Closed before PostPage, so the query does not stay open during the network call.
      data->EndQuery(query);
    }
    // An empty page is the normal end: 45 products give pages of 20, 20 and 5, and the fourth
    // query, at offset 45, finds nothing.
    if (products.empty()) {
      SYNC_LOG('i', L"CUploadStationStockTask", fn, L"[%d]no more product find", id);
      ret = RESULT_OK;
      break;
    }
    // Taken before the move below, after which the array's size can no longer be relied on.
    const int count = static_cast<int>(products.size());
    body["count"] = count;
    body["products"] = std::move(products);
    ret = PostPage(p, body, offset);
    if (ret != RESULT_OK) break;
    offset += count;
  }
  SYNC_DISPLAY('i', fn, L"商品库存上传完成。");
  return ret;
}

// Posts the page at most twice: error 56 on attempt 0 repeats the post, on attempt 1 it ends the
// loop, and other post failures end it at once. A refusal read from the reply is returned without
// a second post. offset only serves the messages.
DWORD CUploadStationStockTask::PostPage(CTransferProtocol* p, const Json::Value& body, int offset) {
  const char* const fn = "CUploadStationStockTask::OnUpload";
  DWORD ret = RESULT_OK;
  // The figures are absolute, so a page whose reply was lost is safely sent
  // once more; lost again, it has failed.
  for (int attempt = 0;; ++attempt) {
    p->SetUseSSL(0);
    ret = PostJson(p, body);
    if (ret == RESULT_OK) return ParserUdpateStockResponse(p);
    SYNC_LOG('e', L"CUploadStationStockTask", fn, L"[%u]http post fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(ftUrl).GetString());
    if (attempt > 0 || p->GetLastCurlErrorCode() != kCurlRecvError) break;
    SYNC_DISPLAY('e', fn, L"库存已上传但应答超时(offset=%d)：%s", offset, ftError.GetString());
  }
  SYNC_DISPLAY('e', fn, L"库存上传失败(offset=%d)：%s", offset, ftError.GetString());
  return ret;
}

DWORD CUploadStationStockTask::ParserUdpateStockResponse(CTransferProtocol* p) {
  Json::Value root;
  const DWORD ret = ParserResponse(p, root);
  // A failure without a cloud error code is returned but not logged here.
  if (ret != RESULT_OK && GetErrorCode() != 0)
    SYNC_LOG('e', L"CUploadStationStockTask", "CUploadStationStockTask::ParserUdpateStockResponse",
             L"[%u]server response error: errcode=%u,errmsg=%s", id, GetErrorCode(), ftError.GetString());
  return ret;
}
