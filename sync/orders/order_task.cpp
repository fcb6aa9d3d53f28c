// The order task base and its three cloud calls: add, update and query, each
// sending the order and merging the reply's order into the local rows.
#include "sync/orders/order_task.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_body.h"
#include "sync/calls/json_read.h"
#include "sync/calls/server_errors.h"
#include "sync/calls/sync_log.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(COrderTask, CSyncTask)

COrderTask::COrderTask(UINT bid, UINT uid, UINT oid) : TSyncTaskKind(bid, uid) {
  // The parameters are set first because OrderFromParams copies from them; the other way round the
  // order would get id 0.
  m_params.oid = oid;
  OrderFromParams();
}

// Copies all four values whichever task it is; those a task does not list stay at their defaults,
// 0 or empty. payAmount becomes the order's price, which is how a recharge amount reaches oPrice.
void COrderTask::OrderFromParams() {
  m_order.id = m_params.oid;
  m_order.oNumber = m_params.onum;
  m_order.oCustomerNumber = m_params.customerNumber;
  m_order.oPrice = m_params.payAmount;
}

// Repeats the constructor's copy for a task read back from its row, whose parameters arrive only
// after construction.
DWORD COrderTask::OnParamsLoaded(DWORD result) {
  OrderFromParams();
  return result;
}

// The caller must have set order.id. The error text is set only when the look-up fails; without a
// data manager the function returns earlier and ftError keeps what it had.
DWORD PelkLoadTaskOrder(CSyncTask& task, COrder& order, LPCWSTR cls, LPCSTR function, LPCWSTR error) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data->GetOrder(order);
  if (ret != RESULT_OK) {
    __LogOutputA('e', cls, &task, function, __LINE__, L"(%u)query order fail:ret=%d,oid=%d", task.id, ret,
                 order.id);
    task.ftError = error;
  }
  return ret;
}

// The format must hold exactly two %s, the base URL first and the access token second: a base of B
// and a token of T give "B/order/get?access_token=T". On failure url is left as it was.
DWORD COrderTask::BuildTokenUrl(LPCWSTR format, CString& url) {
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  CString token;
  const DWORD ret = sync->GetAccessToken(ftUserId, token, 1);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"COrderTask", "COrderTask::GetQueryOrderUrl", L"get access token failed:uid=%u", ftUserId);
    return ret;
  }
  url.Format(format, sync->GetApiBaseUrl(), token.GetString());
  return RESULT_OK;
}

DWORD COrderTask::GetQueryOrderUrl(CString& url) {
  return BuildTokenUrl(L"%s/order/get?access_token=%s", url);
}

DWORD COrderTask::GetDeliveryUrl(CString& url) {
  return BuildTokenUrl(L"%s/order/delivery?access_token=%s", url);
}

DWORD COrderTask::AddOrder(CTransferProtocol* p) { return SendOrder(p, CALL_ADD); }

DWORD COrderTask::UpdateOrder(CTransferProtocol* p) { return SendOrder(p, CALL_UPDATE); }

// Shared body of add and update, which differ in URL, texts and the call passed to the reply
// parser. The caller loads the order with its lines beforehand, as MakeOrderContent writes what
// m_order holds.
DWORD COrderTask::SendOrder(CTransferProtocol* p, E_ORDER_CALL call) {
  const char* const fn = call == CALL_ADD ? "COrderTask::AddOrder" : "COrderTask::UpdateOrder";
  const LPCWSTR number = m_order.oNumber.GetString();
  // Reset at the start so that IsRefused() speaks of this call; the early returns for a missing
  // endpoint or URL then count as retryable.
  m_bRefused = false;
  if (call == CALL_ADD)
    SYNC_DISPLAY('i', fn, L"正在上传订单：%s ...", number);
  else
    SYNC_DISPLAY('i', fn, L"正在上传订单%s ...", number);
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  CString url;
  DWORD ret = call == CALL_ADD ? sync->GetAddOrderUrl(ftBusinessId, ftUserId, url)
                               : sync->GetUpdateOrderUrl(ftBusinessId, ftUserId, url);
  if (ret != RESULT_OK) {
    ftError.Format(
        call == CALL_ADD ? L"(%u)generate add order url failed" : L"(%u)generate update order url failed",
        ret);
    return ret;
  }
  Json::Value root(Json::objectValue);
  ret = MakeOrderContent(root);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)make order content failed", ret);
    // An order that cannot be written fails the same way at the next try, so it counts as refused
    // although nothing was sent.
    m_bRefused = true;
    return ret;
  }
  const std::string body = PelkCompactJson(root);
  ftUrl = url;
  PrepareResponse(p);
  ret = p->DoHttpPost(url, body.c_str(), 0);
  // A transport failure leaves m_bRefused false, so CUploadOrdersTask counts the order as failed
  // and does not mark it refused. SetTransportError has to come before the display line, which
  // shows ftError.
  if (ret != RESULT_OK) {
    SetTransportError(p);
    SYNC_DISPLAY('e', fn, L"订单%s上传失败：%s", number, ftError.GetString());
    return ret;
  }
  // Kept only while the reply is read: the merge compares the stored order with this body to
  // notice a change made in the meantime. Clearing it afterwards keeps a later query reply from
  // being measured against an old upload.
  m_strSentBody = body;
  ret = ParserOrderReply(p, call);
  m_strSentBody.clear();
  // Both conditions are needed: the call failed, and its error code is a refusal. A failed local
  // merge is no refusal, since ParserOrderReply returns RESULT_OK for it.
  m_bRefused = ret != RESULT_OK && PelkIsRefusal(GetErrorCode());
  return ret;
}

// Returns nothing, so a failed mark is logged but does not replace the upload's own result.
// RESULT_NOT_EXIST passes without a log line.
void COrderTask::MarkRefused() {
  IOrderBook* book = IOrderBook::Get();
  const DWORD ret = book != nullptr ? book->MarkUploadRefused(m_order.id) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
    SYNC_LOG('e', L"COrderTask", "COrderTask::MarkRefused", L"[%u]mark refused order fail:ret=%d,oid=%u", id,
             ret, m_order.id);
}

DWORD COrderTask::QueryOrder(CTransferProtocol* p) {
  const char* const fn = "COrderTask::QueryOrder";
  SYNC_DISPLAY('i', fn, L"正在查询订单%s ...", m_order.oNumber.GetString());
  // The cloud is asked by number, so a task that knows only the local id loads the row first to
  // get it. With neither number nor id there is nothing to ask for.
  if (m_order.oNumber.IsEmpty()) {
    if (m_order.id == 0) {
      SYNC_LOG('e', L"COrderTask", fn, L"invalid order number");
      ftError = L"未指定订单号";
      return RESULT_INVALID_PARAM;
    }
    CDataManager* data = CDataManager::GetInstance();
    if (!data) return RESULT_INTERNAL_ERROR;
    m_order.m_ullMask = OrderCol::kAll & ~(OrderCol::id | OrderCol::updated_at);
    m_order.m_ullWhere = OrderCol::id;
    const DWORD ret = data->GetOrder(m_order);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"COrderTask", fn, L"fail query order:ret=%d,oid=%u", ret, m_order.id);
      ftError = L"无效的订单";
      return ret;
    }
  }
  CString url;
  DWORD ret = GetQueryOrderUrl(url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate query order url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  p->SetUseSSL(0);
  ret = p->BeginPostForm(url, 0);
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"onum", m_order.oNumber, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    SetTransportError(p);
    return ret;
  }
  return ParserQueryOrderResponse(p);
}

// These three let a subclass that makes its own post reuse the reader: CAddRechargeOrderTask ends
// in the update variant.
DWORD COrderTask::ParserAddOrderResponse(CTransferProtocol* p) { return ParserOrderReply(p, CALL_ADD); }

DWORD COrderTask::ParserUpdateOrderResponse(CTransferProtocol* p) { return ParserOrderReply(p, CALL_UPDATE); }

DWORD COrderTask::ParserQueryOrderResponse(CTransferProtocol* p) { return ParserOrderReply(p, CALL_QUERY); }

// Judges the reply first and merges its order only if the call succeeded; the call kind picks the
// texts and how the local order is found.
DWORD COrderTask::ParserOrderReply(CTransferProtocol* p, E_ORDER_CALL call) {
  const char* const fn = "COrderTask::ParserOrderResponse";
  const LPCWSTR number = m_order.oNumber.GetString();
  const LPCWSTR what = call == CALL_QUERY ? L"查询" : L"上传";
  const LPCWSTR name = call == CALL_ADD      ? L"add order"
                       : call == CALL_UPDATE ? L"update order"
                                             : L"query order";
  SYNC_LOG('i', L"COrderTask", fn, L"server response for %s:%s", name,
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  const DWORD ret = ParserResponseShown(p, root, fn, L"订单" + CString(number) + what);
  if (ret != RESULT_OK) return ret;
  CString message;
  PelkJsonReadText(root, "errMsg", message);
  // Set on success too, as "[0]" and the server's message, so a non-empty ftError alone does not
  // mean failure; the result code decides.
  ftError.Format(L"[0]%s", message.GetString());
  if (call == CALL_QUERY)
    SYNC_DISPLAY('i', fn, L"订单%s查询成功。", number);
  else
    SYNC_DISPLAY('i', fn, L"订单%s上传成功。", number);
  const Json::Value* order = PelkJsonMember(root, "order");
  const Json::Value none;
  // A query was sent by number and is matched by number; add and update replies are matched by the
  // GUID. A reply without "order" passes a null value to the merge.
  const DWORD merged =
      ParserUdpateOrder(order ? *order : none, 1, call == CALL_QUERY ? ORDER_MATCH_NUMBER : ORDER_MATCH_GUID);
  if (merged != RESULT_OK) {
    SYNC_LOG('e', L"COrderTask", fn, L"[%u]update order failed: ret=%d,oid=%u", id, merged, m_order.id);
    SYNC_DISPLAY('e', fn, L"订单%s处理失败：[%d]", number, merged);
  }
  // The call itself succeeded: a local order left unmerged keeps oModify and goes again.
  return RESULT_OK;
}
