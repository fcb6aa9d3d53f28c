/*
 * Sends one order's guid, price and subject to the cloud as a form post and keeps the prepay
 * address from the reply in memory. OnUpload checks the order id, reads the three columns into
 * m_order and calls QueryPrepayUrl, which posts them and hands the reply to
 * ParserQueryPrepayResponse. The id sits both in m_params, the task's parameters, and in m_order,
 * which the run reads, so the two must be set together. Downloads are refused as unsupported.
 */
#include "sync/payments/prepay_task.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CWxNativePrepayTask, CSyncTask)

namespace {

#define PREPAY_LOG(level, function, ...) SYNC_LOG(level, L"CWxNativePrepayTask", function, __VA_ARGS__)

constexpr LONG kPrepayBuffer = 10240;

}  // namespace

IMPLEMENT_TASK_PARAMS(CWxNativePrepayTask, PELK_ORDER_ID_PARAMS)

CWxNativePrepayTask::CWxNativePrepayTask(UINT bid, UINT uid, UINT oid) : TSyncTaskKind(bid, uid) {
  m_params.oid = oid;
  m_order.id = oid;
}

DWORD CWxNativePrepayTask::OnParamsLoaded(DWORD result) {
  // The loaded parameters fill only m_params; without this copy OnUpload would see id 0 and refuse
  // the run. The result passes through unchanged.
  m_order.id = m_params.oid;
  return result;
}

DWORD CWxNativePrepayTask::OnStartDownload(CTransferProtocol*) { return RESULT_UNSUPPORTED; }

void CWxNativePrepayTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  PREPAY_LOG('d', "CWxNativePrepayTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

DWORD CWxNativePrepayTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CWxNativePrepayTask::OnUpload";
  if (m_order.id == 0) {
    PREPAY_LOG('e', fn, L"[%u]invalid order id:%u", id, m_order.id);
    ftError = L"无效的订单ID";
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // The mask names the columns to read and the where flag the key. A further form field taken from
  // m_order needs its column added here.
  m_order.m_ullMask = OrderCol::oGuid | OrderCol::oSubject | OrderCol::oPrice;
  m_order.m_ullWhere = OrderCol::id;
  DWORD ret = data->GetOrder(m_order);
  if (ret != RESULT_OK) {
    PREPAY_LOG('e', fn, L"(%u)query order fail:ret=%d,oid=%d", id, ret, m_order.id);
    ftError = L"订单查询失败";
    return ret;
  }
  PREPAY_LOG('i', fn, L"[%u]retry=%d,oid=%u", id, 0, m_order.id);
  ret = QueryPrepayUrl(p);
  if (ret != RESULT_OK) PREPAY_LOG('e', fn, L"[%u]send failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}

DWORD CWxNativePrepayTask::QueryPrepayUrl(CTransferProtocol* p) {
  const char* const fn = "CWxNativePrepayTask::QueryPrepayUrl";
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  CString url;
  DWORD ret = sync->GetWxNativePrepayUrl(ftBusinessId, ftUserId, url);
  if (ret != RESULT_OK) {
    PREPAY_LOG('e', fn, L"[%u]get query wx native prepay url failed:ret=%d,bid=%u,oid=%u", id, ret,
               ftBusinessId, m_order.id);
    ftError.Format(L"(%u)cannot generate url", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  // The buffer is set before the form starts, because the parser reads the reply back from
  // ResponseBuffer().
  p->SetInBuf(ResponseBuffer(), kPrepayBuffer);
  ret = p->BeginPostForm(url, 0);
  // Each step runs only while ret is RESULT_OK, so the first failure skips the rest and its code
  // reaches the one check below.
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"order", m_order.oGuid, CP_UTF8);
  if (ret == RESULT_OK) ret = p->AddPostFieldLong(L"fee", static_cast<LONG>(m_order.oPrice));
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"subject", m_order.oSubject, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    PREPAY_LOG('e', fn, L"[%u]post query wx native prepay rquest fail:ret=%u,url=%s", id, ret,
               PelkMaskSecrets(url).GetString());
    SetTransportError(p);
    return ret;
  }
  return ParserQueryPrepayResponse(p);
}

DWORD CWxNativePrepayTask::ParserQueryPrepayResponse(CTransferProtocol* p) {
  const char* const fn = "CWxNativePrepayTask::ParserQueryPrepayResponse";
  PREPAY_LOG('i', fn, L"server response:%s",
             PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  const DWORD ret = ParserResponse(p, root, REPLY_TEXT_PLAIN);
  if (ret != RESULT_OK) {
    // A failure with error code 0 is logged as unreadable JSON, any other code as the server's own
    // refusal with its message.
    if (GetErrorCode() == 0)
      PREPAY_LOG('e', fn, L"[%u]invalid json format", id);
    else
      PREPAY_LOG('e', fn, L"(%u)server response error: errcode=%u,errmsg=%s", id,
                 static_cast<UINT>(GetErrorCode()), ftError.GetString());
    return ret;
  }
  CString guid;
  // The guid is read only for the log line; the address is what GetPrepayURL() hands out.
  PelkJsonReadText(root, "guid", guid);
  PelkJsonReadText(root, "url", m_strPrepayUrl);
  PREPAY_LOG('i', fn, L"(%u)success get prepay url:oguid=%s,url=%s", id, guid.GetString(),
             m_strPrepayUrl.GetString());
  return RESULT_OK;
}
