/*
 * Brings orders from the cloud into the local database by two routes that share m_order. The
 * single fetch hands over to QueryOrder and agrees with the merge, through two flags, on who marks
 * the order's notices as downloaded. The listing builds a set of callbacks and hands them to
 * m_list.Run: addFields shapes the request, judgeReply checks the reply and storeItem merges one
 * order. A listing with conditions works on its own copy of the page settings, with the high-water
 * mark switched off.
 */
#include "sync/orders/order_list_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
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

// --- CGetOrderTask ---

IMPLEMENT_TASK_PARAMS(CGetOrderTask, PELK_ORDER_GET_PARAMS)

DWORD CGetOrderTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CGetOrderTask", "CGetOrderTask::OnStartDownload", L"[%u]prot=%p,oid=%u", id,
           static_cast<void*>(p), m_order.id);
  return RESULT_OK;
}

void CGetOrderTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CGetOrderTask", "CGetOrderTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

DWORD CGetOrderTask::OnDownload(CTransferProtocol* p) {
  // Both flags are set before the query because StoreOrder reads the first and sets the second
  // while merging. Clearing m_bNoticesMarked keeps a mark from an earlier run from being taken for
  // this one.
  m_bMarkNoticesInMerge = true;
  m_bNoticesMarked = false;
  return QueryOrder(p);
}

void CGetOrderTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  // StoreOrder marks the notices itself when it updates an order it found. An order it has just
  // inserted comes here with the flag still false and is marked now.
  if (result == RESULT_OK && !m_bNoticesMarked) MarkNoticesDownloaded(m_order.id);
  COrderTask::OnEndTransfer(p, result);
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
    {nullptr, L"订单列表完成。", L"订单列表完成。"},
};

}  // namespace

IMPLEMENT_TASK_PARAMS(CListOrderTask, PELK_ORDER_LIST_PARAMS)

CListOrderTask::CListOrderTask(UINT bid, UINT uid, UINT sid, int online, ULONGLONG startAt, ULONGLONG endAt)
    : TSyncListTask(bid, uid, 0u) {
  m_params.sid = sid;
  m_params.online = online;
  m_params.startAt = startAt;
  m_params.endAt = endAt;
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
  // The common judging runs first; a reply it refuses goes back with its own code and shows no
  // range.
  const DWORD ret = CSyncTask::ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  int total = 0, pageSize = 0, page = 0, count = 0;
  JsonGetInt(root, "total", total);
  JsonGetInt(root, "pageSize", pageSize);
  JsonGetInt(root, "page", page);
  JsonGetInt(root, "return", count);
  if (count > 0) {
    // The range is counted from 1: page 3 with a pageSize of 20 and 7 orders returned gives first
    // = 40 and shows 41-47. The cast comes before the multiplication, so the product is formed in
    // 64 bits.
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
  // The request names a station by its GUID, so the local id is translated first. A failed lookup
  // ends the step before a page is asked for, rather than listing without the condition.
  if (m_params.sid != 0) {
    station.id = m_params.sid;
    station.sBusinessId = ftBusinessId;
    station.m_ullMask = StationCol::sRid | StationCol::sGuid;
    station.m_ullWhere = StationCol::id | StationCol::sBusinessId;
    const DWORD ret = CDataManager::GetInstance()->GetStation(station);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CListOrderTask", fn, L"[%d]query station fail:Ret=%d", id, ret);
      ftError = L"查询门店失败";
      return ret;
    }
  }
  // A conditioned listing neither asks from the mark nor moves it.
  tagPAGE_LIST_KIND kind = kOrderList;
  // One condition is enough, for example online = 1 with no times. The row is cleared in the copy,
  // so kOrderList keeps it for an unconditioned run.
  if (!station.sGuid.IsEmpty() || m_params.online || m_params.startAt != 0 || m_params.endAt != 0)
    kind.nSettingRow = 0;

  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListOrderUrl);
  // Its own judging also shows which orders of the total the page holds.
  calls.judgeReply = [this](CTransferProtocol* protocol, Json::Value& root) {
    return ParserResponse(protocol, root);
  };
  // The station is captured by reference, so these callbacks must not outlive this call.
  calls.addFields = [this, &station](CTransferProtocol* protocol) {
    if (!station.sGuid.IsEmpty()) protocol->AddPostFieldString(L"stationGuid", station.sGuid, CP_UTF8);
    if (m_params.online) protocol->AddPostFieldLong(L"online", m_params.online);
    if (m_params.startAt != 0) protocol->AddPostFieldLong(L"startAt", static_cast<LONG>(m_params.startAt));
    if (m_params.endAt != 0) protocol->AddPostFieldLong(L"endAt", static_cast<LONG>(m_params.endAt));
  };
  calls.storeItem = [this](const Json::Value& item) {
    // A fresh record for each order, so nothing of one order leaks into the next.
    m_order.Reset();
    // With overwrite 0 an offline order that still has an unsent local change is refused with
    // RESULT_ALREADY_RUNNING. PAGE_ITEM_FAIL_SKIP in kOrderList then lets the page go on with the
    // next order.
    return ParserUdpateOrder(item, 0, ORDER_MATCH_GUID);
  };
  return m_list.Run(*this, p, kind, calls);
}
