/*
 * Credits or takes off a member's points in the cloud and brings the new points and balance into
 * the local row. The task parameters are copied into station, cashier and member records;
 * RunPointCall then loads the two GUIDs, posts the form and hands the reply to
 * ParserPointResponse. Adding and reducing share this path and differ only in the address.
 * m_bInDoubt is cleared at the start of each run, and a lost reply and a received one are each
 * judged by their own call.
 */
#include "sync/members/points_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/members/member_balance.h"
#include "sync/members/member_columns.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CPointTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CAddPointTask, CPointTask)
IMPLEMENT_SYNC_TASK(CReducePointTask, CPointTask)

namespace {}  // namespace

// --- CPointTask ---

IMPLEMENT_TASK_PARAMS(CPointTask, PELK_POINT_TASK_PARAMS)

CPointTask::CPointTask(UINT bid, UINT sid, UINT csid, UINT uid, LPCWSTR number, LONG points)
    : TSyncTaskKind(bid, uid) {
  m_params.sid = sid;
  m_params.csid = csid;
  // A null number becomes an empty card, which SendPoints later refuses.
  m_params.card = number ? number : L"";
  m_params.point = points;
  RecordsFromParams();
}

// Used by the constructor and after the parameters are loaded, so a new task and a reloaded one
// start from the same records.
void CPointTask::RecordsFromParams() {
  m_station.id = m_params.sid;
  m_cashier.id = m_params.csid;
  m_customer.bcNumber = m_params.card;
}

DWORD CPointTask::OnParamsLoaded(DWORD result) {
  // Runs even when loading failed; only the log line depends on the result.
  RecordsFromParams();
  if (result == RESULT_OK)
    SYNC_LOG('i', L"CPointTask", "CPointTask::LoadTaskData", L"[%u]bid=%u,sid=%u,csid=%u,card=%s,point=%ld",
             id, ftBusinessId, m_station.id, m_cashier.id, m_customer.bcNumber.GetString(), m_params.point);
  return result;
}

void CPointTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CPointTask", "CPointTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

// Relies on the ids set by RecordsFromParams. Both GUIDs go into the form, so if either look-up
// fails the run ends before a request is made.
DWORD CPointTask::InitTask() {
  const char* const fn = "CPointTask::InitTask";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  m_station.m_ullMask = StationCol::sGuid;
  m_station.m_ullWhere = StationCol::id;
  DWORD ret = data->GetStation(m_station);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CPointTask", fn, L"(%u)query station fail:ret=%d,id=%d", id, ret, m_station.id);
    ftError = L"门店查询失败";
    return ret;
  }
  m_cashier.m_ullMask = CashierCol::cGuid;
  m_cashier.m_ullWhere = CashierCol::id;
  ret = data->GetCashier(m_cashier);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CPointTask", fn, L"(%u)query cashier fail:ret=%d,id=%d", id, ret, m_cashier.id);
    ftError = L"收银台查询失败";
  }
  return ret;
}

DWORD CPointTask::RunPointCall(CTransferProtocol* p, bool reduce) {
  const char* const fn = "CPointTask::OnUpload";
  // Cleared before anything can fail, so a doubt left by an earlier run does not cling to one that
  // stops before sending.
  m_bInDoubt = FALSE;
  DWORD ret = InitTask();
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CPointTask", fn, L"[%u]init pay failed:ret=%d", id, ret);
    return ret;
  }
  ret = reduce ? DoReducePoint(p) : DoAddPoint(p);
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CPointTask", fn, L"[%u]send failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}

DWORD CPointTask::DoAddPoint(CTransferProtocol* p) { return SendPoints(p, false); }
DWORD CPointTask::DoReducePoint(CTransferProtocol* p) { return SendPoints(p, true); }

// The card and the points are checked before the address is built. Taking off 50 points means
// m_params.point = 50 sent to the reduce address; -50 or 0 is refused for both directions.
DWORD CPointTask::SendPoints(CTransferProtocol* p, bool reduce) {
  if (m_customer.bcNumber.IsEmpty()) {
    ftError = L"无效的会员卡号";
    return RESULT_INVALID_PARAM;
  }
  // Taking off is told by the address; the number is never negative.
  if (m_params.point <= 0) {
    ftError = L"录入积分值必须大于0";
    return RESULT_INVALID_PARAM;
  }
  CString url;
  ICloudEndpoint* sync = Endpoint();
  // A missing endpoint gives RESULT_INTERNAL_ERROR without being called; otherwise reduce alone
  // picks the address.
  DWORD ret = !sync    ? RESULT_INTERNAL_ERROR
              : reduce ? sync->GetReducePointUrl(ftBusinessId, ftUserId, url)
                       : sync->GetAddPointUrl(ftBusinessId, ftUserId, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate get customer url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  p->SetUseSSL(0);  // an "https" address sets it again
  ret = p->BeginPostForm(url, 0);
  // ret carries the first failure through the chain, so the post starts only with all four fields
  // in place.
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"cnumber", m_customer.bcNumber, CP_UTF8);
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"stationGuid", m_station.sGuid, CP_UTF8);
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"cashierGuid", m_cashier.cGuid, CP_UTF8);
  if (ret == RESULT_OK) ret = p->AddPostFieldLong(L"point", m_params.point);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    // No reply: unless the request never left, the cloud may have moved the points.
    JudgeLostReply(p);
    return ret;
  }
  return ParserPointResponse(p);
}

DWORD CPointTask::ParserPointResponse(CTransferProtocol* p) {
  const char* const fn = "CPointTask::ParserPointResponse";
  // Logged before parsing, so a reply that turns out to be unreadable is in the log too.
  SYNC_LOG('i', L"CPointTask", fn, L"server response :%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  const DWORD verdict = ParserResponse(p, root);
  const LONG code = GetErrorCode();
  // Stands before the early return, so an unreadable reply is judged as well.
  JudgeReply(p, verdict);
  if (verdict != RESULT_OK && code == 0) return verdict;  // not JSON

  // The member's new points come back also with a server error.
  DWORD result = RESULT_OK;
  const Json::Value* customer = PelkJsonMember(root, "customer");
  if (customer && customer->isObject()) {
    CCustomer& c = m_customer;
    // Collects only what the reply brought. With "point" 120 and a balance that is too large, the
    // mask holds bcPoint alone: the row's points become 120 and its amount stays.
    ULONGLONG mask = 0;
    DWORD value = 0;
    LONGLONG sent = 0;
    const EMemberBalanceRead balance = PelkReadMemberBalance(*customer, "amount", c.bcAmount, sent);
    if (balance == EMemberBalanceRead::kTaken) mask |= CustomerCol::bcAmount;
    // The points moved all the same: only the balance the till cannot hold stays as stored.
    if (balance == EMemberBalanceRead::kTooLarge)
      SYNC_LOG('w', L"CPointTask", fn, L"balance past the bound not stored:number=%s,amount=%I64d",
               c.bcNumber.GetString(), sent);
    if (JsonGetUint(*customer, "point", value)) {
      c.bcPoint = static_cast<int>(value), mask |= CustomerCol::bcPoint;
      // Says only that the reply carried points; it is set before the local write and does not
      // depend on its success.
      m_bMemberPoints = true;
    }
    if (mask != 0) {
      // Only this business's member: another business may use the same number.
      CCustomer row;
      row.bcBusinessId = ftBusinessId;
      row.bcNumber = c.bcNumber;
      row.bcAmount = c.bcAmount;
      row.bcPoint = c.bcPoint;
      row.m_ullMask = mask;
      row.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
      result = CDataManager::GetInstance()->SetCustomer(row);
      if (result != RESULT_OK)
        SYNC_LOG('e', L"CPointTask", fn, L"fail set customer :ret=%d,number=%s", result,
                 c.bcNumber.GetString());
    }
  }
  // The server's message is kept on success too. With a non-zero code the verdict is returned even
  // if the member row was just updated.
  if (PelkJsonMember(root, "errCode")) {
    CString message;
    PelkJsonReadText(root, "errMsg", message);
    ftError.Format(L"[%u]%s", static_cast<UINT>(code), message.GetString());
    if (code != 0) {
      SYNC_LOG('e', L"CPointTask", fn, L"[%u]server response error: errcode=%u,errmsg=%s", id,
               static_cast<UINT>(code), message.GetString());
      return verdict;
    }
  }
  // Without a server error the outcome is that of the local write, or RESULT_OK when the reply had
  // nothing to store.
  return result;
}
