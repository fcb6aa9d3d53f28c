#include "sync/orders/order_tasks.h"

#include <json/value.h>
#include <json/writer.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/pay_follow_ups.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

namespace {
constexpr LONG kOrderExists = 30016;  // the cloud already holds an order of that GUID
// Refused orders named one by one in the text for the cashier; the rest counted.
constexpr int kRefusalsNamed = 3;
}  // namespace

IMPLEMENT_DYNCREATE(COrderUploadTask, COrderTask)
IMPLEMENT_SYNC_TASK(CAddOrderTask, COrderUploadTask)
IMPLEMENT_SYNC_TASK(CUploadOrdersTask, COrderUploadTask)
IMPLEMENT_SYNC_TASK(CAddRechargeOrderTask, COrderUploadTask)

void COrderUploadTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"COrderTask", "COrderTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndUpload(p, result);
}

DWORD COrderUploadTask::OnStartDownload(CTransferProtocol*) { return RESULT_UNSUPPORTED; }

DWORD COrderUploadTask::OnDownload(CTransferProtocol*) { return RESULT_UNSUPPORTED; }

void COrderUploadTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"COrderTask", "COrderTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

// --- CAddOrderTask ---

IMPLEMENT_TASK_PARAMS(CAddOrderTask, PELK_ORDER_ID_PARAMS)

DWORD CAddOrderTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "CAddOrderTask::OnStartUpload";
  DWORD ret = PelkLoadTaskOrder(*this, m_order, L"CAddOrderTask", fn, L"无效的订单");
  if (ret != RESULT_OK) return ret;
  m_order.LoadProducts(0);
  ret = AddOrder(p);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CAddOrderTask", fn, L"[%u]send failed:ret=%d,code=%d", id, ret, GetErrorCode());
    // The cashier reads why at once; the order list shows it failed.
    if (IsRefused()) MarkRefused();
  }
  return ret;
}

// --- CUploadOrdersTask ---

namespace {

// The business's first offline order after `lastId` in the given upload state.
DWORD NextOrderToUpload(CDataManager& data, UINT bid, int state, UINT lastId, COrder& order) {
  order.Reset();
  order.oBusinessId = bid;
  order.oIsOnline = 0;
  order.oIsTemp = 0;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;
  order.m_ullWhere = OrderCol::oBusinessId | OrderCol::oIsOnline | OrderCol::oIsTemp;
  CString condition;
  condition.Format(L" oModify=%d AND id>%u order by id asc limit 1 ", state, lastId);
  return data.GetOrder(order, condition);
}

}  // namespace

DWORD CUploadOrdersTask::UploadOrder(CTransferProtocol* p) {
  if (m_order.oRid != 0) return UpdateOrder(p);
  const DWORD ret = AddOrder(p);
  if (ret != RESULT_OK && GetErrorCode() == kOrderExists) return UpdateOrder(p);
  return ret;
}

DWORD CUploadOrdersTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "CUploadOrdersTask::OnStartUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  SYNC_DISPLAY('i', fn, L"准备上传订单...");
  m_strRefusals.Empty();
  UINT lastId = 0;
  // A failed order does not stop the step, but the step must not end as if
  // every order went up: it counts them and keeps the last failure.
  int failed = 0, refused = 0, newlyRefused = 0;
  DWORD failure = RESULT_OK;
  CString failureText;
  for (;;) {
    DWORD ret = NextOrderToUpload(*data, ftBusinessId, ORDER_MODIFIED, lastId, m_order);
    if (!m_bSkipRefused && (ret == RESULT_OK || ret == RESULT_NOT_EXIST)) {
      // Refused orders go again in id order with the changed ones (not in a
      // retry of the same run). One indexed look-up per state: a year of
      // synced orders stays out of it.
      COrder refusedOrder;
      const DWORD refusedRet = NextOrderToUpload(*data, ftBusinessId, ORDER_REFUSED, lastId, refusedOrder);
      if (refusedRet == RESULT_OK && (ret == RESULT_NOT_EXIST || refusedOrder.id < m_order.id)) {
        m_order = refusedOrder;
        ret = RESULT_OK;
      } else if (refusedRet != RESULT_OK && refusedRet != RESULT_NOT_EXIST) {
        ret = refusedRet;
      }
    }
    if (ret == RESULT_NOT_EXIST) {
      SYNC_LOG('i', L"CUploadOrdersTask", fn, L"(%d)next modified offline order not found:bid=%u,oid>%u", ret,
               ftBusinessId, lastId);
      if (newlyRefused > kRefusalsNamed)
        m_strRefusals.AppendFormat(L"；另有%d个订单被云端拒绝", newlyRefused - kRefusalsNamed);
      if (!m_strRefusals.IsEmpty()) SYNC_DISPLAY('e', fn, L"%s", m_strRefusals.GetString());
      if (failed == 0) {
        ftError.Empty();
        if (refused == 0) SYNC_DISPLAY('i', fn, L"全部订单上传完成。");
        return RESULT_OK;
      }
      ftError.Format(L"%d个订单未能上传：%s", failed, failureText.GetString());
      SYNC_DISPLAY('e', fn, L"%s", ftError.GetString());
      return failure;
    }
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CUploadOrdersTask", fn,
               L"(%d)query next modified offline order fail:ret=%d,bid=%u,oid>%u", ret, ret, ftBusinessId,
               lastId);
      ftError.Format(L"(%u)查询待上传订单失败", ret);
      SYNC_DISPLAY('e', fn, L"订单上传中断：%s", ftError.GetString());
      return ret;
    }
    lastId = m_order.id;
    // A payment of the order is in doubt: the till's copy would overwrite
    // what the cloud holds of it (paid, say) before the follow-up has asked.
    // It goes with a run after the call is settled.
    bool awaits = false;
    ret = PelkOrderAwaitsCloudPayment(m_order.id, awaits);
    if (ret != RESULT_OK || awaits) {
      SYNC_LOG('i', L"CUploadOrdersTask", fn, L"order kept back,a payment of it is in doubt:ret=%d,oid=%u",
               ret, m_order.id);
      continue;
    }
    m_order.LoadProducts(1);
    const int state = m_order.oModify;
    ret = UploadOrder(p);
    if (ret == RESULT_OK) continue;
    SYNC_LOG('e', L"CUploadOrdersTask", fn, L"(%d)upload order fail:oid=%u,rid=%u,refused=%d", ret,
             m_order.id, m_order.oRid, IsRefused() ? 1 : 0);
    if (!IsRefused()) {
      // The connection's fault: the order keeps its state and the run is retried.
      ++failed;
      failure = ret;
      failureText = ftError;
      if (failureText.IsEmpty()) failureText.Format(L"(%u)", ret);
      continue;
    }
    // The cloud will not take the order as it is: it waits for the next run,
    // and the cashier hears of it once, not at every run.
    ++refused;
    if (state == ORDER_REFUSED) continue;
    MarkRefused();
    if (++newlyRefused > kRefusalsNamed) continue;
    if (!m_strRefusals.IsEmpty()) m_strRefusals += L"；";
    m_strRefusals.AppendFormat(L"订单%s被云端拒绝：%s", m_order.oNumber.GetString(), ftError.GetString());
  }
}

// --- CAddRechargeOrderTask ---

IMPLEMENT_TASK_PARAMS(CAddRechargeOrderTask, PELK_RECHARGE_ORDER_PARAMS)

CAddRechargeOrderTask::CAddRechargeOrderTask(UINT bid, UINT uid, LPCWSTR customerNumber, UINT amount)
    : TSyncTaskKind(bid, uid, 0u) {
  m_params.customerNumber = customerNumber ? customerNumber : L"";
  m_params.payAmount = amount;
  OrderFromParams();
}

DWORD CAddRechargeOrderTask::OnParamsLoaded(DWORD result) {
  result = TSyncTaskKind::OnParamsLoaded(result);
  if (result == RESULT_OK)
    SYNC_LOG('i', L"CAddRechargeOrderTask", "CAddRechargeOrderTask::LoadTaskData",
             L"[%u]bid=%u,number=%s,pay=%ld", id, ftBusinessId, m_order.oCustomerNumber.GetString(),
             static_cast<LONG>(m_order.oPrice));
  return result;
}

DWORD CAddRechargeOrderTask::MakeUnifyRechargeContent(std::string& body) {
  // Written by hand so the keys keep their documented order.
  auto text = [](const CString& value) {
    return Json::valueToQuotedString(win::ToUtf8(value.GetString()).c_str());
  };
  body = "{\"price\":" + std::to_string(m_order.oPrice);
  body += ",\"station\":" + text(m_order.oStationGuid);
  body += ",\"stationName\":" + text(m_order.oStationName);
  body += ",\"cahsier\":" + text(m_order.cashierGuid);  // the cloud's spelling
  body += ",\"cashierNumber\":" + text(m_order.oCashierNumber);
  body += ",\"saler\":" + text(m_order.salerGuid);
  body += ",\"salerName\":\"\"";
  body += ",\"customerNumber\":" + text(m_order.oCustomerNumber) + "}";
  return RESULT_OK;
}

DWORD CAddRechargeOrderTask::AddRechargeOrder(CTransferProtocol* p) {
  const char* const fn = "CAddRechargeOrderTask::AddRechargeOrder";
  if (m_order.oCustomerNumber.IsEmpty()) {
    SYNC_LOG('e', L"CAddRechargeOrderTask", fn, L"[%u]customer number is empty", id);
    ftError.Format(L"(%u)invalid customer number", RESULT_INVALID_PARAM);
    return RESULT_INVALID_PARAM;
  }
  if (m_order.oPrice == 0) {
    SYNC_LOG('e', L"CAddRechargeOrderTask", fn, L"[%u]invalid pay amount", id);
    ftError.Format(L"(%u)invalid pay amount", RESULT_INVALID_PARAM);
    return RESULT_INVALID_PARAM;
  }
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  CString url;
  DWORD ret = sync->GetAddRechargeOrderUrl(ftBusinessId, ftUserId, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate add recharge order url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  std::string body;
  ret = MakeUnifyRechargeContent(body);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)make unify recharge content failed", ret);
    return ret;
  }
  ret = p->DoHttpPost(url, body.c_str(), 0);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CAddRechargeOrderTask", fn, L"post add recharge order by http failed:ret=%d,url=%s", ret,
             PelkMaskSecrets(url).GetString());
    SetTransportError(p);
    SYNC_DISPLAY('e', fn, L"访问服务器失败：%s", ftError.GetString());
    return ret;
  }
  // An empty reply is judged like any other: not JSON.
  return ParserUpdateOrderResponse(p);
}
