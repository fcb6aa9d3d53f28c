#include "sync/orders/order_list_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/notify.h"
#include "data/records/station.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/catalogue/stock_columns.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CGetOrderTask, COrderTask)
IMPLEMENT_SYNC_TASK(CGetOnlineOrderTask, CGetOrderTask)
IMPLEMENT_SYNC_TASK(CListOrderTask, COrderTask)

namespace {
constexpr ULONGLONG kNotifyOrderId = NotifyCol::oid, kNotifyDownload = NotifyCol::nDownload;
}  // namespace

// --- CGetOrderTask ---

CGetOrderTask::CGetOrderTask() { SetGetKind(L"GetOrder"); }
CGetOrderTask::CGetOrderTask(UINT bid, UINT uid, UINT oid) : COrderTask(bid, uid, oid) {
  SetGetKind(L"GetOrder");
}
CGetOrderTask::CGetOrderTask(const CGetOrderTask& src) : COrderTask(src), m_sid(src.m_sid) {
  SetGetKind(L"GetOrder");
  m_order.oNumber = src.m_order.oNumber;
}
CGetOrderTask::CGetOrderTask(const CTransfer& src) : COrderTask(src) { SetGetKind(L"GetOrder"); }

void CGetOrderTask::SetGetKind(LPCWSTR kind) {
  SetOrderKind(kind);
  ftIsSend = 0;
}

void CGetOrderTask::Init() {
  COrderTask::Init();
  SetGetKind(L"GetOrder");
}

DWORD CGetOrderTask::SaveTaskData() {
  CTaskParamWriter writer;
  writer.AddUint(L"sid", m_sid);
  writer.AddUint(L"oid", m_order.id);
  writer.Add(L"onum", m_order.oNumber);
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CGetOrderTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  reader.ReadUint(L"sid", m_sid);
  if (reader.Result() != RESULT_OK) return reader.Result();
  // The order id and number are each optional (their absence is logged).
  CTaskParamReader optional(ftTaskData, id);
  optional.ReadUint(L"oid", m_order.id);
  CTaskParamReader number(ftTaskData, id);
  number.Read(L"onum", m_order.oNumber);
  return RESULT_OK;
}

DWORD CGetOrderTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CGetOrderTask", "CGetOrderTask::OnStartDownload", L"[%u]prot=%p,oid=%u", id,
           static_cast<void*>(p), m_order.id);
  return RESULT_OK;
}

void CGetOrderTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CGetOrderTask", "CGetOrderTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

void CGetOrderTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  CDataManager* data = CDataManager::GetInstance();
  if (result == RESULT_OK && data) {
    CNotify notify;
    notify.oid = m_order.id;
    notify.nDownload = 1;
    notify.m_ullMask = kNotifyDownload;
    notify.m_ullWhere = kNotifyOrderId;
    const DWORD ret = data->SetNotify(notify);
    if (ret != RESULT_OK)
      SYNC_LOG('e', L"CGetOrderTask", "CGetOrderTask::OnEndTransfer",
               L"fail set notify donwloaded:ret=%d,nid=%u,oid=%u", ret, notify.id, m_order.id);
  }
  COrderTask::OnEndTransfer(p, result);
}

CGetOnlineOrderTask::CGetOnlineOrderTask() { SetGetKind(L"GetOnlineOrder"); }
CGetOnlineOrderTask::CGetOnlineOrderTask(UINT bid, UINT uid, UINT oid) : CGetOrderTask(bid, uid, oid) {
  SetGetKind(L"GetOnlineOrder");
}
CGetOnlineOrderTask::CGetOnlineOrderTask(const CGetOnlineOrderTask& src) : CGetOrderTask(src) {
  SetGetKind(L"GetOnlineOrder");
}
CGetOnlineOrderTask::CGetOnlineOrderTask(const CTransfer& src) : CGetOrderTask(src) {
  SetGetKind(L"GetOnlineOrder");
}

void CGetOnlineOrderTask::Init() {
  CGetOrderTask::Init();
  SetGetKind(L"GetOnlineOrder");
}

// --- CListOrderTask ---

namespace {

// Listed orders merge without overwriting (an unsent local change keeps its
// order and the mark); a page stores every order it can.
const tagPAGE_LIST_KIND kOrderList = {
    L"CListOrderTask",
    "CListOrderTask::OnDownload",
    L"order",
    L"[%u]generate list order failed:ret=%d,m_bid=%u",
    SETTING_SYNC_ORDER_LAST_UPDATED,
    "orders",
    FALSE,
    TRUE,
    PAGE_ITEM_FAIL_SKIP,
    nullptr,
    L"订单列表完成。",
    L"订单列表完成。",
};

}  // namespace

CListOrderTask::CListOrderTask() { SetListKind(); }
CListOrderTask::CListOrderTask(UINT bid, UINT uid, UINT sid, int online, ULONGLONG startAt, ULONGLONG endAt)
    : COrderTask(bid, uid, 0), m_sid(sid), m_bOnline(online), m_ullStartAt(startAt), m_ullEndAt(endAt) {
  SetListKind();
}
CListOrderTask::CListOrderTask(const CListOrderTask& src)
    : COrderTask(src),
      m_sid(src.m_sid),
      m_bOnline(src.m_bOnline),
      m_ullStartAt(src.m_ullStartAt),
      m_ullEndAt(src.m_ullEndAt) {
  SetListKind();
}
CListOrderTask::CListOrderTask(const CTransfer& src) : COrderTask(src) { SetListKind(); }

void CListOrderTask::SetListKind() {
  SetOrderKind(L"SyncListOrder");
  ftIsSend = 0;
  m_list.Reset();
}

void CListOrderTask::Init() {
  COrderTask::Init();
  SetListKind();
}

DWORD CListOrderTask::SaveTaskData() {
  CTaskParamWriter writer;
  writer.AddUint(L"sid", m_sid);
  writer.AddInt(L"online", m_bOnline);
  writer.AddUint64(L"startAt", m_ullStartAt);
  writer.AddUint64(L"endAt", m_ullEndAt);
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CListOrderTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  reader.ReadUint(L"sid", m_sid);
  reader.ReadInt(L"online", m_bOnline);
  reader.ReadUint64(L"startAt", m_ullStartAt);
  reader.ReadUint64(L"endAt", m_ullEndAt);
  return reader.Result();
}

DWORD CListOrderTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CListOrderTask", "CListOrderTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

void CListOrderTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListOrderTask", "CListOrderTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

DWORD CListOrderTask::ParserResponse(CTransferProtocol* p, Json::Value& root) {
  const char* const fn = "CListOrderTask::ParserResponse";
  SYNC_LOG('i', L"CListOrderTask", fn, L"server response:%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  const DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  int total = 0, pageSize = 0, page = 0, count = 0;
  JsonGetInt(root, "total", total);
  JsonGetInt(root, "pageSize", pageSize);
  JsonGetInt(root, "page", page);
  JsonGetInt(root, "return", count);
  if (count > 0) {
    const LONGLONG first = static_cast<LONGLONG>(page - 1) * pageSize;
    SYNC_DISPLAY('i', fn, L"共%d条订单第%ld-%ld条", total, static_cast<LONG>(first + 1),
                 static_cast<LONG>(first + count));
  }
  return RESULT_OK;
}

DWORD CListOrderTask::OnDownload(CTransferProtocol* p) {
  const char* const fn = "CListOrderTask::OnDownload";
  SYNC_DISPLAY('i', fn, L"正在查询订单...");
  CStation station;
  if (m_sid != 0) {
    station.id = m_sid;
    station.sBusinessId = ftBusinessId;
    station.m_ullMask = pelkstock::kStationRid | pelkstock::kStationGuid;
    station.m_ullWhere = pelkstock::kStationId | pelkstock::kStationBusinessId;
    const DWORD ret = CDataManager::GetInstance()->GetStation(station);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CListOrderTask", fn, L"[%d]query station fail:Ret=%d", id, ret);
      ftError = L"查询门店失败";
      return ret;
    }
  }
  // A conditioned listing neither asks from the mark nor moves it.
  tagPAGE_LIST_KIND kind = kOrderList;
  if (!station.sGuid.IsEmpty() || m_bOnline || m_ullStartAt != 0 || m_ullEndAt != 0) kind.nSettingRow = 0;

  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListOrderUrl);
  // Its own judging also shows which orders of the total the page holds.
  calls.judgeReply = [this](CTransferProtocol* protocol, Json::Value& root) {
    return ParserResponse(protocol, root);
  };
  calls.addFields = [this, &station](CTransferProtocol* protocol) {
    if (!station.sGuid.IsEmpty()) protocol->AddPostFieldString(L"stationGuid", station.sGuid, CP_UTF8);
    if (m_bOnline) protocol->AddPostFieldLong(L"online", m_bOnline);
    if (m_ullStartAt != 0) protocol->AddPostFieldLong(L"startAt", static_cast<LONG>(m_ullStartAt));
    if (m_ullEndAt != 0) protocol->AddPostFieldLong(L"endAt", static_cast<LONG>(m_ullEndAt));
  };
  calls.storeItem = [this](const Json::Value& item) {
    // A fresh record for each order, so nothing of one order leaks into the next.
    m_order.Reset();
    return ParserUdpateOrder(item, 0, ORDER_MATCH_GUID);
  };
  return m_list.Run(*this, p, kind, calls);
}
