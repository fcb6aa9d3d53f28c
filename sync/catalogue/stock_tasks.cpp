// The stock task base with its two readers (an allocation, a product's stock)
// and the two paged lists built on them.
#include "sync/catalogue/stock_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "data/records/record_time.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/stock_columns.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

using namespace pelkstock;

// Turns the cloud's stock data into local rows. CStockTask supplies the shared parts: loading the
// station of m_params.sid, the callbacks common to both lists, and one reader each for an
// allocation and for a product's stock. A list's OnDownload takes the callbacks from
// StockListCalls, adds its own for the station fields and for storing an item, and passes them to
// m_list.Run, which drives the download. The readers match cloud objects to local rows by GUID or
// cloud id, so products have to be present locally before their stock or allocations can be
// stored.
IMPLEMENT_SYNC_TASK(CStockTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CListStockTask, CStockTask)
IMPLEMENT_SYNC_TASK(CListStockAllocationTask, CStockTask)

CStockTask::CStockTask(UINT bid, UINT uid, UINT sid) : TSyncTaskKind(bid, uid) { m_params.sid = sid; }

// Only logs the parameters, and only after a successful load, when they hold real values; the
// result passes through unchanged.
DWORD CStockTask::OnParamsLoaded(DWORD result) {
  if (result == RESULT_OK)
    SYNC_LOG('i', L"CStockTask", "CStockTask::LoadTaskData", L"[%u]kind=%s,bid=%u,sid=%u,psaid=%u,mode=%d",
             id, ftKind.GetString(), ftBusinessId, m_params.sid, m_params.psaid, m_params.mode);
  return result;
}

DWORD CStockTask::OnStartUpload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CStockTask", "CStockTask::OnStartUpload", L"[%u]prot=%p,kind=%s,bid=%u", id,
           static_cast<void*>(p), ftKind.GetString(), ftBusinessId);
  return RESULT_OK;
}

// Looks the station up by its local id and reads just the requested columns, so a caller must name
// each column it will use. The function argument is the caller's name for the log. On failure
// ftError is set here, and callers need only return the code.
DWORD CStockTask::LoadStation(CStation& station, ULONGLONG columns, LPCSTR function) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  station.id = m_params.sid;
  station.m_ullMask = columns;
  station.m_ullWhere = StationCol::id;
  const DWORD ret = data->GetStation(station);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CStockTask", function, L"[%d]query station fail:Ret=%d", id, ret);
    ftError = L"查询门店失败";
  }
  return ret;
}

// Builds the callbacks that are the same for both lists; before, the field callbacks and storeItem
// are left for the caller. The lambdas keep this and the bare text pointers, so the texts must
// outlive the calls, as the string literals passed here do.
tagPAGE_LIST_CALLS CStockTask::StockListCalls(CloudUrlBuilder builder, LPCWSTR cls, LPCSTR function,
                                              LPCWSTR what, LPCWSTR failed) {
  tagPAGE_LIST_CALLS calls;
  calls.buildUrl = [this, builder, cls, function, what](UINT, CString& url) {
    const DWORD ret = CallUrl(builder, url);
    if (ret == RESULT_OK)
      SYNC_LOG('i', cls, function, L"[%u]success generate list %s url=%s", id, what,
               PelkMaskSecrets(url).GetString());
    return ret;
  };
  calls.prepareReply = [this](CTransferProtocol* protocol) { PrepareResponse(protocol); };
  calls.judgeReply = [this, function, failed](CTransferProtocol* protocol, Json::Value& root) {
    const DWORD ret = ParserResponse(protocol, root);
    // Only errors sent by the server are displayed, because ftError then has a message to show.
    // Other failures are returned without a display line.
    if (ret != RESULT_OK && GetErrorCode() != 0)
      SYNC_DISPLAY('e', function, L"%s:%s", failed, ftError.GetString());
    return ret;
  };
  return calls;
}

namespace {

// An employee by GUID: found → its id and display name into uid and name.
DWORD FindEmployee(const CString& guid, UINT& uid, CString& name) {
  CUser user;
  user.uGuid = guid;
  user.m_ullMask = UserCol::id | UserCol::uUsername | UserCol::uFirstName | UserCol::uLastName;
  user.m_ullWhere = UserCol::uGuid;
  const DWORD ret = CDataManager::GetInstance()->GetUser(user);
  if (ret == RESULT_OK) {
    // Written only on success: for an unknown employee the caller's uid and name keep what they
    // held before.
    uid = user.id;
    name = user.GetDisplay();
  }
  return ret;
}

}  // namespace

// Copies the JSON fields into the record, resolves product and employees from their GUIDs, then
// inserts or updates the row with the same cloud id. The record is changed even when the result is
// an error, and its mask and where bits are overwritten, so a caller must set them again before
// using it in another query. The result is the code of the final write, or of the lookup that
// prevented it.
DWORD CStockTask::ParserUpdateAllocation(const void* json, CProductStockAllocation* target) {
  const char* const fn = "CStockTask::ParserUpdateAllocation";
  const Json::Value& v = *static_cast<const Json::Value*>(json);
  CProductStockAllocation& a = target ? *target : m_allocation;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  a.psaBusinessId = ftBusinessId;
  DWORD number = 0;
  // Assigned only when the field was read, so a record loaded from the local table keeps its own
  // cloud id if the reply leaves it out.
  if (JsonGetUint(v, "id", number)) a.psaRid = number;
  JsonGetInt(v, "type", a.psaType);
  JsonGetString(v, "productName", a.psaProductName, CP_UTF8, FALSE);
  JsonGetString(v, "productGuid", a.psaProductGuid, CP_UTF8, FALSE);
  JsonGetString(v, "provider", a.psaProvider, CP_UTF8, FALSE);
  JsonGetString(v, "batchNumber", a.psaBatchNumber, CP_UTF8, FALSE);
  __time64_t time = 0;
  // One variable serves all three times, so each must be copied only when its own field was read.
  // Otherwise an allocation with allocAt but no deliveryAt would get the allocation time as its
  // delivery time.
  if (JsonGetTime(v, "allocAt", time, TRUE)) a.psaAllocaAt = time;
  JsonGetBool(v, "isDelivery", a.psaIsDelivery);
  if (JsonGetTime(v, "deliveryAt", time, TRUE)) a.psaDeliveryAt = time;
  // The JSON field deliveryUser goes into the GUID column; the readable name in psaDeliveryUser
  // comes from the employee lookup further down.
  JsonGetString(v, "deliveryUser", a.psaDeliveryGuid, CP_UTF8, FALSE);
  JsonGetBool(v, "isReceived", a.psaIsReceived);
  if (JsonGetTime(v, "receivedAt", time, TRUE)) a.psaReceivedAt = time;
  JsonGetString(v, "receiverGuid", a.psaReceivedGuid, CP_UTF8, FALSE);
  JsonGetInt(v, "count", a.psaCount);
  SYNC_DISPLAY('i', fn, L"添加进货记录:%s", a.psaProductName.GetString());

  // An allocation is useless without its local product, so an unknown GUID ends the method before
  // anything is written. When it is found, the local product name replaces the one sent by the
  // cloud.
  CProduct product;
  product.pGuid = a.psaProductGuid;
  product.m_ullMask = ProductCol::id | ProductCol::pName;
  product.m_ullWhere = ProductCol::pGuid;
  DWORD ret = data->GetProduct(product);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CStockTask", fn, L"product of guid not find:ret=%d,guid=%s", ret,
             a.psaProductGuid.GetString());
    return ret;
  }
  a.psaProductId = product.id;
  a.psaProductName = product.pName;

  // Employees are optional: a failed lookup is logged and the allocation is stored all the same.
  // Its code does not reach the caller, because ret is overwritten by the row lookup below.
  if (!a.psaDeliveryGuid.IsEmpty()) {
    ret = FindEmployee(a.psaDeliveryGuid, a.psaDeliveryUid, a.psaDeliveryUser);
    if (ret != RESULT_OK)
      SYNC_LOG('e', L"CStockTask", fn, L"delivery employee of guid not find:ret=%d,guid=%s", ret,
               a.psaDeliveryGuid.GetString());
  }
  if (!a.psaReceivedGuid.IsEmpty()) {
    ret = FindEmployee(a.psaReceivedGuid, a.psaReceivedUid, a.psaReceiver);
    if (ret != RESULT_OK)
      SYNC_LOG('e', L"CStockTask", fn, L"receive employee of guid not find:ret=%d,guid=%s", ret,
               a.psaReceivedGuid.GetString());
  }

  // A separate record is used for the search so that the values just read into a are not
  // overwritten by the stored row.
  CProductStockAllocation found;
  found.psaRid = a.psaRid;
  found.m_ullMask = ProductStockAllocationCol::id;
  found.m_ullWhere = ProductStockAllocationCol::psaRid;
  ret = data->GetProductStockAllocation(found);
  if (ret == RESULT_NOT_EXIST) {
    // A new row belongs to the station of this task, since the station is not read from the JSON.
    // All columns are written except id.
    a.psaStationId = m_params.sid;
    a.created_at = a.updated_at = PelkRecordNow();
    a.m_ullMask = ProductStockAllocationCol::kAll & ~ProductStockAllocationCol::id;
    a.m_ullWhere = 0;
    ret = data->AddProductStockAllocation(a);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CStockTask", fn, L"[%d]add stock allocation fail:ret=%d,rid=%u", id, ret, a.psaRid);
      SYNC_DISPLAY('e', fn, L"进货记录添加失败:[%d]%s", ret, a.psaProductName.GetString());
    }
  } else if (ret == RESULT_OK) {
    // The local id replaces the cloud id as the key. Only the columns in kPsaUpdateColumns are
    // written, so type, provider, batch number, product id and station stay as they were first
    // stored, even if the cloud now sends other values.
    a.id = found.id;
    a.m_ullMask = kPsaUpdateColumns;
    a.m_ullWhere = ProductStockAllocationCol::id;
    ret = data->SetProductStockAllocation(a);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CStockTask", fn, L"[%d]set product allocation fail:ret=%d,id=%u", id, ret, a.id);
      SYNC_DISPLAY('e', fn, L"进货记录更新失败:[%d]%s", ret, a.psaProductName.GetString());
    }
  } else {
    SYNC_LOG('e', L"CStockTask", fn, L"[%d]get stock allocation fail:ret=%d,id=%u,id=%u", id, ret, a.psaRid,
             a.id);
  }
  return ret;
}

// Sets the stock of a product that already exists locally, found by business and GUID; a missing
// product is reported, not created. The name and unit from the JSON are used for messages only.
DWORD CStockTask::ParserUpdateStock(const void* json) {
  const char* const fn = "CStockTask::ParserUpdateStock";
  const Json::Value& v = *static_cast<const Json::Value*>(json);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CProduct product;
  product.pBusinessId = ftBusinessId;
  CString name, unit;
  JsonGetString(v, "guid", product.pGuid, CP_UTF8, FALSE);
  JsonGetString(v, "name", name, CP_UTF8, FALSE);
  JsonGetString(v, "stockUnit", unit, CP_UTF8, FALSE);
  product.m_ullMask = ProductCol::id | ProductCol::pStock | ProductCol::pSalableStock;
  product.m_ullWhere = ProductCol::pBusinessId | ProductCol::pGuid;
  DWORD ret = data->GetProduct(product);
  if (ret == RESULT_NOT_EXIST) {
    SYNC_LOG('e', L"CStockTask", fn, L"[%d]add product fail:ret=%d,product=%s", id, ret, name.GetString());
    SYNC_DISPLAY('e', fn, L"商品未找到:%s", name.GetString());
    return ret;
  }
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CStockTask", fn, L"[%d]query product fail:ret=%d,product=%s", id, ret, name.GetString());
    SYNC_DISPLAY('e', fn, L"商品查询失败:(%d)%s", ret, name.GetString());
    return ret;
  }
  int stock = 0;
  JsonGetInt(v, "stock", stock);
  // The figure replaces both stock columns instead of being added to them, so storing the same
  // item twice gives the same result. A value of 12 sets both to 12, and -4 sets both to 0.
  if (stock < 0) stock = 0;
  product.pStock = product.pSalableStock = stock;
  // The lookup's bits are replaced before writing: only the two stock columns may change, and the
  // row is now addressed by the id the lookup returned.
  product.m_ullMask = ProductCol::pStock | ProductCol::pSalableStock;
  product.m_ullWhere = ProductCol::id;
  ret = data->SetProduct(product);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CStockTask", fn, L"[%d]set product stock fail:ret=%d,product=%s", id, ret,
             name.GetString());
    SYNC_DISPLAY('e', fn, L"库存更新失败:(%d)%s", ret, name.GetString());
  } else {
    SYNC_DISPLAY('i', fn, L"更新%s库存:%d%s", name.GetString(), stock, unit.GetString());
  }
  return ret;
}

// --- The two lists ---

namespace {

// Neither list keeps a mark: every run downloads every page, and an item that
// cannot be stored is logged and skipped.
const tagPAGE_LIST_KIND kStockList = {
    L"CListStockTask",
    "CListStockTask::OnDownload",
    L"stock",
    L"[%u]generate list stock failed:ret=%d,m_bid=%u",
    0,
    "products",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_SKIP,
    {L"更新商品库存...", nullptr, nullptr},
};

// Differs from kStockList only in its names and texts; the settings for marks and failed items are
// the same.
const tagPAGE_LIST_KIND kAllocationList = {
    L"CListStockAllocationTask",
    "CListStockAllocationTask::OnDownload",
    L"stock allocation",
    L"[%u]generate list stock allocation failed:ret=%d,m_bid=%u",
    0,
    "allocations",
    FALSE,
    FALSE,
    PAGE_ITEM_FAIL_SKIP,
    {L"更新进货记录...", nullptr, nullptr},
};

}  // namespace

DWORD CListStockTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListStockTask", "CListStockTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

// The station is optional here: with sid 0 nothing is looked up and no station field is sent.
// Station and calls are locals captured by reference or passed on, which holds because Run is
// finished with them before this method returns.
DWORD CListStockTask::OnDownload(CTransferProtocol* p) {
  const char* const fn = "CListStockTask::OnDownload";
  tagPAGE_LIST_CALLS calls =
      StockListCalls(&ICloudEndpoint::GetListStockUrl, L"CListStockTask", fn, L"stock", L"商品库存更新失败");
  CStation station;
  calls.before = [this, &station, fn]() -> DWORD {
    return m_params.sid != 0 ? LoadStation(station, StationCol::sRid | StationCol::sGuid, fn) : RESULT_OK;
  };
  calls.addLeadFields = [this, &station](CTransferProtocol* protocol) {
    if (m_params.sid == 0) return;
    // The cloud's station id is preferred. A station whose sRid is still 0 is named by its GUID
    // instead, which is why both columns are loaded above.
    if (station.sRid != 0)
      protocol->AddPostFieldLong(L"sid", static_cast<LONG>(station.sRid));
    else
      protocol->AddPostFieldString(L"stationGuid", station.sGuid, CP_UTF8);
  };
  calls.storeItem = [this](const Json::Value& item) { return ParserUpdateStock(&item); };
  return m_list.Run(*this, p, kStockList, calls);
}

IMPLEMENT_TASK_PARAMS(CListStockAllocationTask, PELK_STOCK_LIST_PARAMS)

DWORD CListStockAllocationTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListStockAllocationTask", "CListStockAllocationTask::OnStartDownload",
           L"[%u]prot=%p,bid=%u", id, static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

// Unlike the stock list, this one loads its station unconditionally: the request names it by GUID,
// and rows added by ParserUpdateAllocation take m_params.sid as their station. A failed lookup is
// returned through the before callback.
DWORD CListStockAllocationTask::OnDownload(CTransferProtocol* p) {
  const char* const fn = "CListStockAllocationTask::OnDownload";
  tagPAGE_LIST_CALLS calls =
      StockListCalls(&ICloudEndpoint::GetListStockAllocationUrl, L"CListStockAllocationTask", fn,
                     L"stock allocation", L"库存分配更新失败");
  CStation station;
  calls.before = [this, &station, fn]() { return LoadStation(station, StationCol::sGuid, fn); };
  calls.addFields = [&station](CTransferProtocol* protocol) {
    protocol->AddPostFieldString(L"stationGuid", station.sGuid, CP_UTF8);
  };
  calls.storeItem = [this](const Json::Value& item) {
    // Each item gets a fresh record instead of the shared m_allocation, so a field missing from
    // one item cannot take over the value of the item before it.
    CProductStockAllocation allocation;
    return ParserUpdateAllocation(&item, &allocation);
  };
  return m_list.Run(*this, p, kAllocationList, calls);
}
