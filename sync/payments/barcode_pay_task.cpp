// WeChat and Alipay bar-code payments: the pay request, then queries while the
// wallet's provider has not decided, and one reverse request when the run
// gives up, so the cashier is told the payment was revoked only when it was.
#include <json/value.h>

#include <atomic>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "platform/win/thread.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/payments/pay_tasks.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

// Runs a bar-code payment as one blocking loop in OnUpload: Send posts a form, a parser turns the
// reply into a result and an error code, and the loop picks its next step from both.
// CBarcodePayTask holds this flow, while the two wallet classes supply the URLs, the payment
// record and the method name. The steps share the task's error code, m_eSending, which tells a pay
// reply from a query reply, and m_bInDoubt, which is cleared once the service says the order is
// closed or confirms the reverse.
IMPLEMENT_DYNCREATE(CBarcodePayTask, CPayTask)
IMPLEMENT_SYNC_TASK(CWxmicropayPayTask, CBarcodePayTask)
IMPLEMENT_SYNC_TASK(CAlipayBarPayTask, CBarcodePayTask)

namespace {

#define BARCODE_LOG(level, function, ...) SYNC_LOG(level, L"CBarcodePayTask", function, __VA_ARGS__)

// Send tells SetInBuf that ResponseBuffer() holds this much, so it must not grow past that
// buffer's real size.
constexpr LONG kBarcodeBuffer = 10240;
constexpr int kQueriesAfterSwitch = 6;
// Both codes end the run without a reverse: 30003 reports the order as paid already, 30009 also
// clears the doubt.
constexpr LONG kOrderPaid = 30003, kOrderClosed = 30009;

// In milliseconds and shared by the tasks of both wallets. Pause reads it once at its start, so a
// change applies from the next pause on.
std::atomic<DWORD> g_pauseMs{5000};

// The service's codes for a payment the provider has not decided yet.
bool IsUndecided(LONG code) { return code == 30001 || code == 30010 || code == 30011 || code == 30014; }

}  // namespace

void CBarcodePayTask::SetQueryPause(DWORD ms) { g_pauseMs.store(ms); }

void CBarcodePayTask::Pause() {
  // In short steps, so a stopped run does not sit out the whole pause.
  const DWORD total = g_pauseMs.load();
  // The last step is cut to what remains: a total of 120 sleeps 50, 50 and 20, and a total of 0
  // does not wait. A stop ends the pause, not the run; OnUpload still goes on to its next step.
  for (DWORD waited = 0; waited < total && !IsStopRequested(); waited += 50)
    Sleep(total - waited < 50 ? total - waited : 50);
}

IMPLEMENT_TASK_PARAMS(CBarcodePayTask, PELK_BARCODE_PAY_PARAMS)

CBarcodePayTask::CBarcodePayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode,
                                 UINT amount, int part, int mode, LPCWSTR method)
    : CPayTask(bid, sid, csid, uid, oid, amount, method, part, nullptr) {
  m_params.code = authCode ? authCode : L"";
  m_params.mode = mode;
}

DWORD CBarcodePayTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CBarcodePayTask::OnUpload";
  DWORD result = CheckOrderId();
  if (result != RESULT_OK) return result;
  // Checked in query mode too, although only a pay request posts the code.
  if (m_params.code.IsEmpty()) {
    BARCODE_LOG('e', fn, L"[%u]invalid auth code：%s", id, m_params.code.GetString());
    ftError = L"无效的付款码";
    return RESULT_INVALID_PARAM;
  }
  result = InitPay();
  if (result != RESULT_OK) {
    BARCODE_LOG('e', fn, L"[%u]init pay failed:ret=%d", id, result);
    return result;
  }
  // Mode 1 opens with a query. As querying is never set back to false, such a run sends no pay
  // request at all.
  bool querying = m_params.mode == 1;
  bool switched = false;
  int sent = 0;
  for (;;) {
    ++sent;
    BARCODE_LOG('i', fn, L"[%u]send pay:retry=%d,oid=%u", id, sent, m_order.id);
    result = querying ? SendQuery(p) : SendPay(p);
    const LONG code = GetErrorCode();
    BARCODE_LOG('i', fn, L"[%u]send pay failed:ret=%d,code=%d", id, result, code);
    if (result == RESULT_OK) {
      ftError.Empty();  // an undecided reply before it told nothing that still holds
      return RESULT_OK;
    }
    if (result == RESULT_ORDER_PAID || code == kOrderPaid) {
      ftError = UsedText();
      return RESULT_INVALID_OPERATION;
    }
    if (IsUndecided(code)) {
      // The wallet may still take the money until a query or the reverse says otherwise.
      MarkInDoubt(L"wallet undecided");
      querying = true;
      if (!switched) {
        switched = true;
        // The request that led here does not count against the limit: after an undecided pay
        // request, six queries may still follow.
        sent = 0;
      }
      Pause();
      // Tested after the pause, so the provider gets one more wait before the reverse. With the
      // default pause, a pay request and six undecided queries wait 7 x 5 = 35 seconds, besides
      // the requests themselves.
      if (sent >= kQueriesAfterSwitch) break;
      continue;
    }
    if (code == kOrderClosed) {
      m_bInDoubt = FALSE;  // closed: nothing was or will be taken
      return result;
    }
    // A query that fails otherwise after an undecided answer goes to the reverse, since money may
    // be held. A first request that fails outright returns its own result, with nothing to revoke.
    if (querying && switched) break;
    return result;
  }
  BARCODE_LOG('w', fn, L"[%u]query pay failed,reverse pay:oid=%u", id, m_order.id);
  const DWORD reversed = SendReverse(p);
  // Only a revocation the service confirmed may be reported as one.
  if (reversed != RESULT_OK) return reversed;
  m_bInDoubt = FALSE;
  ftError = L"付款超时已撤销，请重新扫码支付！";
  // Still the last query's failure, so a confirmed reverse ends the run as a failed payment.
  return result;
}

DWORD CBarcodePayTask::SendPay(CTransferProtocol* p) { return Send(p, CALL_PAY); }

DWORD CBarcodePayTask::SendQuery(CTransferProtocol* p) { return Send(p, CALL_QUERY); }

DWORD CBarcodePayTask::SendReverse(CTransferProtocol* p) { return Send(p, CALL_REVERSE); }

// Posts one request and parses its reply. The order number goes with each kind, fee and subject
// with pay and query, the auth code with pay alone.
DWORD CBarcodePayTask::Send(CTransferProtocol* p, E_BARCODE_CALL call) {
  const char* const fn = "CBarcodePayTask::Send";
  const LPCWSTR what = call == CALL_PAY ? L"" : call == CALL_QUERY ? L" query" : L" reverse";
  CString url;
  DWORD ret = GetCallUrl(call, url);
  if (ret != RESULT_OK) {
    BARCODE_LOG('e', fn, L"[%u]get %s%s url failed:ret=%d,bid=%u,oid=%u", id, PayName(), what, ret,
                ftBusinessId, m_order.id);
    ftError.Format(L"(%u)cannot generate url", ret);
    return ret;
  }
  ftUrl = url;
  // Set before the exchange, because ParserPayResponse serves two kinds of call and judges doubt
  // only for a pay reply.
  m_eSending = call;
  PrepareResponse(p);
  p->SetInBuf(ResponseBuffer(), kBarcodeBuffer);
  p->SetUseSSL(1);
  ret = p->BeginPostForm(url, 0);
  // From here the first failure skips the remaining steps, so an incomplete form is never sent.
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"onumber", m_order.oNumber, CP_UTF8);
  if (ret == RESULT_OK && call == CALL_PAY) ret = p->AddPostFieldString(L"authcode", m_params.code, CP_UTF8);
  if (ret == RESULT_OK && call != CALL_REVERSE)
    ret = p->AddPostFieldLong(L"fee", static_cast<LONG>(m_params.amount));
  if (ret == RESULT_OK && call != CALL_REVERSE)
    ret = p->AddPostFieldString(L"subject", m_order.oSubject, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    BARCODE_LOG('e', fn, L"[%u]post %s%s rquest fail:ret=%u,url=%s", id, PayName(), what, ret,
                PelkMaskSecrets(url).GetString());
    // Only a pay request can charge; a lost query or reverse leaves the call where it stood.
    if (call == CALL_PAY)
      JudgeLostReply(p);
    else
      SetTransportError(p);
    return ret;
  }
  return call == CALL_REVERSE ? ParserReverseResponse(p) : ParserPayResponse(p);
}

DWORD CBarcodePayTask::ParserPayResponse(CTransferProtocol* p) {
  const char* const fn = "CBarcodePayTask::ParserPayResponse";
  BARCODE_LOG('i', fn, L"server response:%s", ReplyText(p).GetString());
  // Read before parsing can replace it. If 30001 stood and a query's reply cannot be read, 30001
  // is put back and OnUpload queries again; a code of 0 would send it straight to the reverse.
  const LONG before = GetErrorCode();
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root, REPLY_TEXT_PLAIN);
  const LONG code = GetErrorCode();
  // A query's reply that tells nothing leaves the pay request where it stood.
  if (m_eSending == CALL_PAY) JudgeReply(p, ret);
  if (ret != RESULT_OK && code == 0) {
    // No reply to judge: the code of the last one still tells where the payment stands.
    KeepErrorCode(before);
    BARCODE_LOG('e', fn, L"[%u]invalid json format:content=%s", id, ReplyText(p).GetString());
    return ret;
  }
  if (ret != RESULT_OK) {
    BARCODE_LOG('e', fn, L"(%u)server response error: errcode=%u,errmsg=%s", id, static_cast<UINT>(code),
                ftError.GetString());
    return ret;
  }
  // The wallet's record must be set up before the reply is merged. A query that finds the payment
  // made books it by this same path.
  InitPayment();
  return ParserUpdateOrderAndPayment(root, TRUE);
}

// Leaves m_bInDoubt alone; OnUpload clears it on RESULT_OK.
DWORD CBarcodePayTask::ParserReverseResponse(CTransferProtocol* p) {
  const char* const fn = "CBarcodePayTask::ParserReverseResponse";
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root, REPLY_TEXT_NUMBERED);
  if (ret != RESULT_OK) {
    BARCODE_LOG('e', fn, L"[%u]server response error: errcode=%u,errmsg=%s", id,
                static_cast<UINT>(GetErrorCode()), ftError.GetString());
    return ret;
  }
  BARCODE_LOG('i', fn, L"[%u]reverse order success: bid=%u,oid=%u", id, ftBusinessId, m_order.id);
  return RESULT_OK;
}

// --- WeChat ---

CWxmicropayPayTask::CWxmicropayPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode,
                                       UINT amount, int part, int mode)
    : TSyncTaskKind(bid, sid, csid, uid, oid, authCode, amount, part, mode, L"WEIXIN") {}

// Anything but pay and query gets the reverse URL, so a new kind of call needs its own test before
// the last line.
DWORD CWxmicropayPayTask::GetCallUrl(E_BARCODE_CALL call, CString& url) {
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  if (call == CALL_PAY) return sync->GetWxmicropayPayUrl(ftBusinessId, ftUserId, url);
  if (call == CALL_QUERY) return sync->GetWxmicropayQueryUrl(ftBusinessId, ftUserId, url);
  return sync->GetWxmicropayReverseUrl(ftBusinessId, ftUserId, url);
}

void CWxmicropayPayTask::InitPayment() { m_payment.InitWeixinPayment(m_saler.id, &m_order, m_params.amount); }

// --- Alipay ---

CAlipayBarPayTask::CAlipayBarPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR authCode,
                                     UINT amount, int part, int mode)
    : TSyncTaskKind(bid, sid, csid, uid, oid, authCode, amount, part, mode, L"ALIPAY") {}

// Without an endpoint Send stops before posting, so the doubt state is unchanged.
DWORD CAlipayBarPayTask::GetCallUrl(E_BARCODE_CALL call, CString& url) {
  ICloudEndpoint* sync = Endpoint();
  if (!sync) return RESULT_INTERNAL_ERROR;
  if (call == CALL_PAY) return sync->GetAlipayBarPayUrl(ftBusinessId, ftUserId, url);
  if (call == CALL_QUERY) return sync->GetAlipayQueryUrl(ftBusinessId, ftUserId, url);
  return sync->GetAlipayReverseUrl(ftBusinessId, ftUserId, url);
}

void CAlipayBarPayTask::InitPayment() { m_payment.InitAlipayPayment(m_saler.id, &m_order, m_params.amount); }
