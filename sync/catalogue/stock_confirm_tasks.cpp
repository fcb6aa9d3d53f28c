// Confirming received allocations: one on demand ("psa/rcv") or up to 20 in a
// batch ("psa/batchrcv"). The allocation the cloud returns and the stock it
// adds are written in one transaction of the order book, so a failed offset
// leaves both the stock figures and the allocation as they were.
#include <json/value.h>

#include <vector>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/stock_columns.h"
#include "sync/catalogue/stock_tasks.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

using namespace pelkstock;

// Uploads confirmations that a station has received goods, then books the quantities the cloud
// reports back. In both tasks OnUpload reads the local station and the allocation rows, sends
// their cloud ids and hands over to ParserResponse, which reads the reply from the response
// buffer. Stock is booked through ReceiveStock, whose callback has to fill in the product id
// before the figures can be raised. The single task works on m_receiveAllocation, filled by
// OnUpload and used again while the reply is read. The batch task keeps no allocation between its
// steps and takes the reply apart element by element.
IMPLEMENT_SYNC_TASK(CConfirmReceiveStockTask, CStockTask)
IMPLEMENT_SYNC_TASK(CBatchConfirmReceiveStockTask, CStockTask)

namespace {

// Receives the allocation's stock through the order book: store runs first
// in the same transaction. On a failure of the stock the log line says which
// figure failed.
DWORD ReceiveStock(PELK_STOCK_RECEIPT& receipt, const PELK_STOCK_RECEIPT_STORE& store, CString& failure) {
  // The caller sets receipt.addStock beforehand, while receipt.productId is filled by store during
  // the call. The messages below therefore have to be built after ReceiveStockDelivery returns.
  IOrderBook* book = IOrderBook::Get();
  if (book == nullptr) return RESULT_INTERNAL_ERROR;
  const DWORD ret = book->ReceiveStockDelivery(receipt, store);
  // The failed part is tested before the bare code, because the same ret could come from either
  // figure. With ret 3, product 12 and an offset of 5, a PART_STOCK failure reads "fail increase
  // product stock:ret=3,pid=12,changed stock=5". On success failure stays as the caller passed it.
  if (receipt.failed == PELK_STOCK_RECEIPT::PART_STOCK)
    failure.Format(L"fail increase product stock:ret=%d,pid=%u,changed stock=%d", ret, receipt.productId,
                   receipt.addStock);
  else if (receipt.failed == PELK_STOCK_RECEIPT::PART_SALABLE_STOCK)
    failure.Format(L"fail increase product salable stock:ret=%d,pid=%u,changed stock=%d", ret,
                   receipt.productId, receipt.addStock);
  else if (ret != RESULT_OK)
    failure.Format(L"fail receive stock:ret=%d,pid=%u,changed stock=%d", ret, receipt.productId,
                   receipt.addStock);
  return ret;
}

}  // namespace

// --- CConfirmReceiveStockTask ---

IMPLEMENT_TASK_PARAMS(CConfirmReceiveStockTask, PELK_STOCK_CONFIRM_PARAMS)

CConfirmReceiveStockTask::CConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, UINT psaid)
    : TSyncTaskKind(bid, uid, sid) {
  // The base constructor has already put sid into m_params; psaid is the one value added here. It
  // is the id of the local allocation row, not the cloud's id for it.
  m_params.psaid = psaid;
}

// Checks run from local to remote: station, allocation row, URL, then the post. An error in the
// first three returns before a request is started. Once the form is posted, the result of the task
// is whatever ParserResponse makes of the reply.
DWORD CConfirmReceiveStockTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CConfirmReceiveStockTask::OnUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  SYNC_DISPLAY('i', fn, L"提交库存确认...");
  CStation station;
  DWORD ret = LoadStation(station, StationCol::sGuid, fn);
  if (ret != RESULT_OK) return ret;
  // The id goes into the record first because the record is also the search key of the query
  // below. Zero is refused here, so that query is not run without a row id.
  m_receiveAllocation.id = m_params.psaid;
  if (m_receiveAllocation.id == 0) {
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"[%d]invalid stock id", id);
    ftError = L"库存参数失败";
    return RESULT_INVALID_PARAM;
  }
  // The whole row is read, not just psaRid for the request: ParserResponse later needs
  // psaProductId to book the stock, and fields absent from the returned allocation should still
  // hold their local values.
  m_receiveAllocation.m_ullMask = ProductStockAllocationCol::kAll;
  m_receiveAllocation.m_ullWhere = ProductStockAllocationCol::id;
  ret = data->GetProductStockAllocation(m_receiveAllocation);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"[%d]query product stock allocation fail:Ret=%d,psaid=%u",
             id, ret, m_receiveAllocation.id);
    ftError = L"查询库存失败";
    return ret;
  }
  CString url;
  ICloudEndpoint* sync = Endpoint();
  ret = sync ? sync->GetConfirmReceiveStockUrl(ftBusinessId, ftUserId, url) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn,
             L"[%u]generate confirm receive station stock url failed:ret=%d,m_bid=%u,m_uid=%d", id, ret,
             ftBusinessId, ftUserId);
    ftError.Format(L"(%u)generate confirm receive stock url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  p->SetUseSSL(0);
  // Each step runs only if the one before succeeded, so ret keeps the first failure and a form
  // with a missing field is not sent. The allocation is named by its cloud id psaRid and the
  // station by its GUID, since local row ids mean nothing to the server.
  ret = p->BeginPostForm(url, 0);
  if (ret == RESULT_OK) ret = p->AddPostFieldLong(L"psaid", static_cast<LONG>(m_receiveAllocation.psaRid));
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"stationGuid", station.sGuid, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"[%u]http post fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(url).GetString());
    SetTransportError(p);
    return ret;
  }
  ret = ParserResponse(p);
  SYNC_DISPLAY('i', fn, L"进货确认完成。");
  return ret;
}

// Separates three outcomes: a failure without a server error code, logged as unreadable JSON; a
// refusal by the server, which books no stock; and an accepted receipt, which goes on to
// ReceiveStock. In the first two the base parser's verdict is returned unchanged.
DWORD CConfirmReceiveStockTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "CConfirmReceiveStockTask::ParserResponse";
  Json::Value root;
  const DWORD verdict = CSyncTask::ParserResponse(p, root);
  if (verdict != RESULT_OK && GetErrorCode() == 0) {
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"[%u]invalid json format:content=%s", id,
             PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
    return verdict;
  }
  const Json::Value* returned = PelkJsonMember(root, "allocation");
  if (verdict != RESULT_OK) {
    // A refused receipt changes no stock, yet the cloud's word on the allocation is kept.
    if (returned) ParserUpdateAllocation(returned, &m_receiveAllocation);
    SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"[%u]server response error: errcode=%u,errmsg=%s", id,
             GetErrorCode(), ftError.GetString());
    return verdict;
  }
  int addStock = 0;
  JsonGetInt(root, "addStock", addStock);
  SYNC_LOG('i', L"CConfirmReceiveStockTask", fn,
           L"[%u]server response change stock=%d,current allocation stock=%u", id, addStock,
           m_receiveAllocation.psaCount);

  // The returned allocation and both stock figures commit or roll back together.
  PELK_STOCK_RECEIPT receipt;
  // Only the offset is known at this point. The product id follows from the callback, which runs
  // before the stock figures are touched.
  receipt.addStock = addStock;
  CString failure;
  const DWORD ret = ReceiveStock(
      receipt,
      [&](PELK_STOCK_RECEIPT& received) -> DWORD {
        if (returned) {
          const DWORD stored = ParserUpdateAllocation(returned, &m_receiveAllocation);
          if (stored != RESULT_OK)
            SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"fail update allocation:ret=%d", stored);
        }
        // m_receiveAllocation still holds the row loaded by OnUpload, so the product is known even
        // when the reply has no allocation. When one is returned and its product is found,
        // psaProductId has just been refreshed from the product's GUID.
        received.productId = m_receiveAllocation.psaProductId;
        return RESULT_OK;
      },
      failure);
  if (ret != RESULT_OK) SYNC_LOG('e', L"CConfirmReceiveStockTask", fn, L"%s", failure.GetString());
  return ret;
}

// --- CBatchConfirmReceiveStockTask ---

IMPLEMENT_TASK_PARAMS(CBatchConfirmReceiveStockTask, PELK_STOCK_BATCH_PARAMS)

CBatchConfirmReceiveStockTask::CBatchConfirmReceiveStockTask(UINT bid, UINT uid, UINT sid, int mode)
    : TSyncTaskKind(bid, uid, sid) {
  m_params.mode = mode;
}

// Collects the station's open allocations, sends their cloud ids in one JSON request and lets
// ParserResponse book the answers. The station is loaded for sRid, which the request carries,
// while the local query uses m_params.sid.
DWORD CBatchConfirmReceiveStockTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CBatchConfirmReceiveStockTask::OnUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  SYNC_DISPLAY('i', fn, L"批量确认收货...");
  CStation station;
  DWORD ret = LoadStation(station, StationCol::sRid, fn);
  if (ret != RESULT_OK) {
    SYNC_DISPLAY('e', fn, L"查询门店资料失败:错误%d", ret);
    return ret;
  }

  // The record serves twice: its station and psaIsReceived = 0 are the search values when the
  // query starts, and afterwards it receives each row fetched. Rows beyond kBatchSize are not sent
  // and stay unreceived for a later run.
  CProductStockAllocation filter;
  filter.psaStationId = m_params.sid;
  filter.psaIsReceived = 0;
  filter.m_ullMask = ProductStockAllocationCol::kAll;
  filter.m_ullWhere = ProductStockAllocationCol::psaStationId | ProductStockAllocationCol::psaIsReceived;
  CDBSmartQuery* query;
  if (m_params.mode == 1) {
    SYNC_DISPLAY('i', fn, L"自动确认退发货变更");
    query = data->StartGetProductStockAllocationAutoMode(filter, kBatchSize, 0);
  } else {
    query = data->StartGetProductStockAllocation(filter, kBatchSize, 0);
  }
  std::vector<UINT> rids;
  if (query) {
    while (data->GetNextProductStockAllocation(query, filter)) rids.push_back(filter.psaRid);
    data->EndQuery(query);
  }
  // Having nothing to confirm counts as success: the text is set for display, but the task returns
  // RESULT_OK and no request is made. This also covers a query that could not be started, since
  // rids is then empty as well.
  if (rids.empty()) {
    SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"[%d]no stock allocation need confirm:Ret=%d,sid=%u",
             id, RESULT_NOT_EXIST, m_params.sid);
    ftError = L"没有待确认的库存更新记录";
    SYNC_DISPLAY('i', fn, L"没有待确认的库存更新记录！");
    return RESULT_OK;
  }
  SYNC_LOG('i', L"CBatchConfirmReceiveStockTask", fn, L"There are %d stock allocation need confirm",
           static_cast<int>(rids.size()));

  CString url;
  ICloudEndpoint* sync = Endpoint();
  ret = sync ? sync->GetBatchConfirmReceiveStockUrl(ftBusinessId, ftUserId, url) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn,
             L"[%u]fail get batch confirm receive stock url:ret=%d,m_bid=%u,m_params.sid=%d", id, ret,
             ftBusinessId, m_params.sid);
    ftError.Format(L"(%u)库存确认地址读取失败", ret);
    SYNC_DISPLAY('e', fn, L"库存确认地址读取失败");
    return ret;
  }
  Json::Value body(Json::objectValue);
  body["sid"] = Json::UInt(station.sRid);
  // psas refers to the array inside body, so appending to it fills the request directly. For
  // station 3 and rows 7 and 9 the body becomes {"psas":[7,9],"sid":3}.
  Json::Value& psas = body["psas"] = Json::Value(Json::arrayValue);
  for (UINT rid : rids) psas.append(Json::UInt(rid));
  ftUrl = url;
  p->SetUseSSL(0);
  ret = PostJson(p, body);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"[%u]http post fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(url).GetString());
    return ret;
  }
  ret = ParserResponse(p);
  SYNC_DISPLAY('i', fn, L"收货确认完成。");
  return ret;
}

// The result tells only whether the reply as a whole was accepted. Failures of single elements are
// reported by ConfirmElement and do not change it, so RESULT_OK does not mean that every
// allocation was booked.
DWORD CBatchConfirmReceiveStockTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "CBatchConfirmReceiveStockTask::ParserResponse";
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK) {
    if (GetErrorCode() == 0) {
      SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"[%u]invalid json format:content=%s", id,
               PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
      SYNC_DISPLAY('e', fn, L"收货确认失败:无效的格式");
    } else {
      CString message;
      PelkJsonReadText(root, "errMsg", message);
      SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"[%u]server response error: errcode=%u,errmsg=%s",
               id, GetErrorCode(), message.GetString());
      SYNC_DISPLAY('e', fn, L"收货确认失败:(%d)%s", GetErrorCode(), message.GetString());
    }
    return ret;
  }
  const Json::Value* psas = PelkJsonMember(root, "psas");
  if (psas && psas->isArray())
    for (const Json::Value& element : *psas) ConfirmElement(&element);
  return RESULT_OK;
}

// Books one element through its own ReceiveStock call, so a failing element does not undo those
// before it or stop those after it. Nothing is returned; the log and the display are where a
// failure shows.
void CBatchConfirmReceiveStockTask::ConfirmElement(const void* json) {
  const char* const fn = "CBatchConfirmReceiveStockTask::ParserResponse";
  const Json::Value& element = *static_cast<const Json::Value*>(json);
  CDataManager* data = CDataManager::GetInstance();
  DWORD rid = 0;
  JsonGetUint(element, "id", rid);
  int code = 0;
  JsonGetInt(element, "errCode", code);
  // The server can refuse single allocations inside an accepted reply. Such an element changes
  // neither stock nor allocation.
  if (code != 0) {
    CString message;
    PelkJsonReadText(element, "errMsg", message);
    SYNC_DISPLAY('e', fn, L"收货确认失败:RID=%d,%s", rid, message.GetString());
    return;
  }
  // A new record for each element keeps values of the previous one from showing up where this one
  // lacks a field.
  CProductStockAllocation allocation;
  const Json::Value* returned = PelkJsonMember(element, "allocation");
  int addStock = 0;
  JsonGetInt(element, "addStock", addStock);
  PELK_STOCK_RECEIPT receipt;
  receipt.addStock = addStock;
  CString failure;
  const DWORD ret = ReceiveStock(
      receipt,
      [&](PELK_STOCK_RECEIPT& received) -> DWORD {
        DWORD stored = RESULT_OK;
        if (returned) {
          stored = ParserUpdateAllocation(returned, &allocation);
        } else {
          // Without the allocation the product comes from the local one of that id.
          allocation.psaRid = rid;
          allocation.m_ullMask = ProductStockAllocationCol::kAll;
          allocation.m_ullWhere = ProductStockAllocationCol::psaRid;
          stored = data->GetProductStockAllocation(allocation);
        }
        // The product id is handed over before the outcome is returned. Passing stored back
        // reports a failed update or a failed local lookup as the failure of this step, which is
        // handled below as PART_STORE.
        received.productId = allocation.psaProductId;
        return stored;
      },
      failure);
  // Tested ahead of the general failure because no stock figure was at fault here, so the message
  // speaks of the allocation. It names the cloud id, as the record may not hold a local row.
  if (receipt.failed == PELK_STOCK_RECEIPT::PART_STORE) {
    SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"fail update allocation:ret=%d", ret);
    SYNC_DISPLAY('e', fn, L"收货更新失败:RID=%d,错误%d", rid, ret);
    return;
  }
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CBatchConfirmReceiveStockTask", fn, L"%s", failure.GetString());
    // Only a failure of the salable figure gets its own wording; other remaining failures are
    // shown as product stock. Both formats take the same arguments in the same order, which has to
    // stay so if either text changes.
    SYNC_DISPLAY('e', fn,
                 receipt.failed == PELK_STOCK_RECEIPT::PART_SALABLE_STOCK
                     ? L"销售库存更新失败:记录%d,错误%d,商品%s,数量%d"
                     : L"商品库存更新失败:记录%d,错误%d,商品%s,数量%d",
                 allocation.id, ret, allocation.psaProductName.GetString(), addStock);
    return;
  }
  SYNC_DISPLAY('i', fn, L"收货确认完成:记录%d,商品%s,数量%d", rid, allocation.psaProductName.GetString(),
               addStock);
}
