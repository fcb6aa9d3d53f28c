/*
 * Registers members with the cloud and fetches them back, keeping the local member row in step
 * with the reply. An upload task loads the whole row, turns it into JSON and posts it; a download
 * task posts either a stored GUID or a search key as a form. Both replies end in
 * ParserUdpateCustomer, which overlays the received keys on m_customer, looks the member up by
 * GUID and inserts or updates the row. m_customer is the shared state: its m_ullMask names the
 * columns to read or write and its m_ullWhere those that must match, so both have to be set before
 * each data call.
 */
#include "sync/members/member_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/members/member_balance.h"
#include "sync/members/member_columns.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CCustomerTask, CSyncTask)
IMPLEMENT_SYNC_TASK(CAddCustomerTask, CCustomerTask)
IMPLEMENT_SYNC_TASK(CGetCustomerTask, CCustomerTask)

DWORD PelkFindMemberByGuid(UINT bid, const CString& guid, CCustomer& found) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  found.bcBusinessId = bid;
  found.bcGuid = guid;
  // The record is also the query: the two columns in m_ullWhere match the values set just above,
  // and only id is asked for, so the other columns of found are not loaded.
  found.m_ullMask = CustomerCol::id;
  found.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcGuid;
  return data->GetCustomer(found);
}

CCustomerTask::CCustomerTask(UINT bid, UINT uid, UINT cid) : TSyncTaskKind(bid, uid) {
  m_params.cid = cid;
  m_customer.id = cid;
}

// A stored reply puts the found row's id into m_customer.id. Setting it back to cid here makes a
// task that searches by key start again from 0, which is how CGetCustomerTask::OnDownload chooses
// its branch. The load result passes through unchanged.
DWORD CCustomerTask::OnParamsLoaded(DWORD result) {
  m_customer.id = m_params.cid;
  return result;
}

DWORD CCustomerTask::MakeCustomerContent(void* json) {
  const char* const fn = "CCustomerTask::MakeCustomerContent";
  Json::Value& root = *static_cast<Json::Value*>(json);
  const CCustomer& c = m_customer;
  // Both checks come before the first write, so a refused member leaves json as it was and
  // AddCustomer returns without posting anything.
  if (c.bcGuid.IsEmpty()) {
    SYNC_LOG('e', L"CCustomerTask", fn, L"(%d)invalid cutomer guid:id=%u", RESULT_INVALID_PARAM, c.id);
    return RESULT_INVALID_PARAM;
  }
  if (c.bcDisplay.IsEmpty()) {
    SYNC_LOG('e', L"CCustomerTask", fn, L"(%d)invalid cutomer display:id=%u", RESULT_INVALID_PARAM, c.id);
    return RESULT_INVALID_PARAM;
  }
  PelkSetJsonValue(root, "guid", c.bcGuid, CP_UTF8);
  PelkSetJsonValue(root, "number", c.bcNumber, CP_UTF8);
  PelkSetJsonValue(root, "mobile", c.bcMobile, CP_UTF8);
  PelkSetJsonValue(root, "email", c.bcEmail, CP_UTF8);
  PelkSetJsonValue(root, "display", c.bcDisplay, CP_UTF8);
  // The station is optional: with no runtime or no current station the key "stationGuid" is left
  // out and the member is still sent.
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (CStation* station = runtime ? runtime->GetStation() : nullptr)
    PelkSetJsonValue(root, "stationGuid", station->sGuid, CP_UTF8);
  root["point"] = Json::UInt(static_cast<UINT>(c.bcPoint));
  root["amount"] = Json::UInt(static_cast<UINT>(c.bcAmount));
  PelkSetJsonValue(root, "description", c.bcDescription, CP_UTF8);
  Json::Value personal(Json::objectValue);
  PelkSetJsonValue(personal, "gender", c.bcGender);
  PelkSetJsonDateTimeValue(personal, "birth", c.bcBirth, CP_UTF8, TRUE);
  // The assignment copies the object, so personal must be complete by now; a key set on it
  // afterwards would not reach root. The same holds for contact below.
  root["personal"] = personal;
  Json::Value contact(Json::objectValue);
  PelkSetJsonValue(contact, "qq", c.bcQQ, CP_UTF8);
  PelkSetJsonValue(contact, "country", c.bcCountry, CP_UTF8);
  PelkSetJsonValue(contact, "province", c.bcProvince, CP_UTF8);
  PelkSetJsonValue(contact, "city", c.bcCity, CP_UTF8);
  PelkSetJsonValue(contact, "area", c.bcArea, CP_UTF8);
  PelkSetJsonValue(contact, "street", c.bcStreet, CP_UTF8);
  PelkSetJsonValue(contact, "postalCode", c.bcPostalCode, CP_UTF8);
  root["contact"] = contact;
  return RESULT_OK;
}

namespace {

// Returns a reference, not a copy: either into v, which must outlive it, or to the static null
// value. A missing member, or one that is no object, therefore reads like an object without keys,
// and callers need no branch of their own.
const Json::Value& ObjectOrNull(const Json::Value& v, const char* key) {
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(v, key);
  return member && member->isObject() ? *member : none;
}

// Reads the member keys into c, marking each column read in mask.
void ReadCustomerKeys(const Json::Value& v, CCustomer& c, ULONGLONG& mask) {
  DWORD number = 0;
  // The reply's "id" goes to rid, not to id: the local id is settled later by the GUID look-up.
  // With "id" 900 in the reply and local row 7, rid becomes 900 and id stays 7.
  if (JsonGetUintSetMask(v, "id", number, mask, CustomerCol::rid)) c.rid = number;
  // Each entry holds a reference into c, so the loop below writes straight into the member. Column
  // and bit must name the same column, or a value would be read without being stored.
  const struct {
    const char* key;
    CString& column;
    ULONGLONG bit;
  } texts[] = {
      {"guid", c.bcGuid, CustomerCol::bcGuid},
      {"number", c.bcNumber, CustomerCol::bcNumber},
      {"username", c.bcUsername, CustomerCol::bcUsername},
      {"display", c.bcDisplay, CustomerCol::bcDisplay},
      {"class", c.bcClass, CustomerCol::bcClass},
      {"status", c.bcStatus, CustomerCol::bcStatus},
      {"registerFrom", c.bcRegisterFrom, CustomerCol::bcRegisterFrom},
  };
  for (const auto& text : texts)
    JsonGetStringSetMask(v, text.key, text.column, CP_UTF8, FALSE, mask, text.bit);
  JsonGetIntSetMask(v, "isDisable", c.bcDisable, mask, CustomerCol::bcDisable);
  if (JsonGetUintSetMask(v, "point", number, mask, CustomerCol::bcPoint))
    c.bcPoint = static_cast<int>(number);
  LONGLONG sent = 0;
  // The bit is set only for a balance that was taken. ParserUdpateCustomer has already turned away
  // one that is too large before it calls this.
  if (PelkReadMemberBalance(v, "amount", c.bcAmount, sent) == EMemberBalanceRead::kTaken)
    mask |= CustomerCol::bcAmount;
  const Json::Value& personal = ObjectOrNull(v, "personal");
  JsonGetIntSetMask(personal, "gender", c.bcGender, mask, CustomerCol::bcGender);
  __time64_t time = 0;
  if (JsonGetTimeSetMask(personal, "birth", time, TRUE, mask, CustomerCol::bcBirth)) c.bcBirth = time;
  const Json::Value& contact = ObjectOrNull(v, "contact");
  // "mobile" and "email" are looked for inside "contact" here, while MakeCustomerContent writes
  // them at the top level: request and reply differ in shape.
  const struct {
    const char* key;
    CString& column;
    ULONGLONG bit;
  } contacts[] = {
      {"qq", c.bcQQ, CustomerCol::bcQQ},
      {"mobile", c.bcMobile, CustomerCol::bcMobile},
      {"email", c.bcEmail, CustomerCol::bcEmail},
      {"region", c.bcRegion, CustomerCol::bcRegion},
      {"country", c.bcCountry, CustomerCol::bcCountry},
      {"province", c.bcProvince, CustomerCol::bcProvince},
      {"city", c.bcCity, CustomerCol::bcCity},
      {"area", c.bcArea, CustomerCol::bcArea},
      {"street", c.bcStreet, CustomerCol::bcStreet},
      {"postalCode", c.bcPostalCode, CustomerCol::bcPostalCode},
  };
  for (const auto& text : contacts)
    JsonGetStringSetMask(contact, text.key, text.column, CP_UTF8, FALSE, mask, text.bit);
  const Json::Value& weixin = ObjectOrNull(v, "weixin");
  JsonGetStringSetMask(weixin, "id", c.bcWeixin, CP_UTF8, FALSE, mask, CustomerCol::bcWeixin);
  JsonGetIntSetMask(weixin, "isSubscribe", c.bcWeixinSubscribe, mask, CustomerCol::bcWeixinSubscribe);
  // time may still hold the birth date read above; it is copied only when this read succeeds, so
  // the old value cannot slip into the subscription column.
  if (JsonGetTimeSetMask(weixin, "subscribeAt", time, TRUE, mask, CustomerCol::bcWeixinSubscribeTime))
    c.bcWeixinSubscribeTime = time;
  JsonGetStringSetMask(weixin, "openid", c.bcWeixinOpenId, CP_UTF8, FALSE, mask, CustomerCol::bcWeixinOpenId);
}

}  // namespace

// Works in a fixed order: check the balance, overlay the reply's keys on m_customer, find the
// local row by GUID, then insert or update. The GUID must be read before the look-up, because a
// search by key starts without one.
DWORD CCustomerTask::ParserUdpateCustomer(const void* json) {
  const char* const fn = "CCustomerTask::ParserUdpateCustomer";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  const Json::Value& v = *static_cast<const Json::Value*>(json);
  // A balance the INT column cannot hold refuses the whole reply: the member
  // stays as stored, and the caller shows why.
  int balance = 0;
  LONGLONG sent = 0;
  // The balance is first read into a local variable, so a refusal leaves m_customer untouched as
  // well as the stored row.
  if (PelkReadMemberBalance(v, "amount", balance, sent) == EMemberBalanceRead::kTooLarge) {
    ftError = PelkBalanceRefusal(sent);
    SYNC_LOG('e', L"CCustomerTask", fn, L"[%d]balance past the bound refused:amount=%I64d", id, sent);
    return RESULT_AMOUNT_TOO_LARGE;
  }
  CCustomer& c = m_customer;
  // The mask keeps what the task loaded: a registration writes its whole row back.
  ReadCustomerKeys(v, c, c.m_ullMask);
  // These three columns are cleared and added to the mask whatever the reply contains, so each
  // insert or update from a reply resets them.
  c.bcTemp = c.bcModify = 0;
  c.bcModifyMask = 0;
  c.m_ullMask |= CustomerCol::bcTemp | CustomerCol::bcModify | CustomerCol::bcModifyMask;
  // No key read from the reply supplies the business, so the task's own is filled in for a
  // possible insert.
  c.bcBusinessId = ftBusinessId;

  CCustomer found;
  DWORD ret = PelkFindMemberByGuid(ftBusinessId, c.bcGuid, found);
  // The literal has to equal kKind.kind of CAddCustomerTask; if only one of them is renamed, a
  // cancelled registration would fall through to the insert below.
  if (ret == RESULT_NOT_EXIST && ftKind == L"AddCustomer") {
    // The registration's row was stored here before it was sent: gone now,
    // the cashier cancelled it, and the cloud's late accept must not bring
    // the member back.
    SYNC_LOG('w', L"CCustomerTask", fn, L"[%d]registration cancelled here, late accept ignored:guid=%s", id,
             c.bcGuid.GetString());
    return RESULT_OK;
  }
  if (ret == RESULT_NOT_EXIST) {
    // A new row gets every column of kAll except id, including those the reply did not mention,
    // which take whatever m_customer holds.
    c.m_ullMask = CustomerCol::kAll & ~CustomerCol::id;
    c.m_ullWhere = 0;
    ret = data->AddCustomer(c);
    if (ret != RESULT_OK) {
      ftError.Format(L"保存会员资料失败(%d)", ret);
      SYNC_LOG('e', L"CCustomerTask", fn, L"[%d]add customer fail:ret=%d,guid=%s", id, ret,
               c.bcGuid.GetString());
    }
    return ret;
  }
  if (ret != RESULT_OK) {
    ftError.Format(L"查询会员资料失败(%d)", ret);
    SYNC_LOG('e', L"CCustomerTask", fn, L"[%d]get customer count fail:ret=%d,guid=%s", id, ret,
             c.bcGuid.GetString());
    return ret;
  }
  // The update is tied to the row the look-up found, whatever id the task began with. How much it
  // writes depends on the mask: after a registration that is the whole loaded row, while after a
  // fetch by GUID a reply with just "guid" and "point" writes bcGuid, bcPoint and the three reset
  // columns.
  c.id = found.id;
  c.m_ullWhere = CustomerCol::id;
  ret = data->SetCustomer(c);
  if (ret != RESULT_OK) {
    ftError.Format(L"保存会员资料失败(%d)", ret);
    SYNC_LOG('e', L"CCustomerTask", fn, L"[%d]set customer fail:ret=%d,id=%u", id, ret, c.id);
  }
  return ret;
}

// Expects m_customer to be fully loaded, as CAddCustomerTask::OnStartUpload does. The address and
// the content are both settled before the post, so a failure in either sends nothing.
DWORD CCustomerTask::AddCustomer(CTransferProtocol* p) {
  const char* const fn = "CCustomerTask::AddCustomer";
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetAddCustomerUrl, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate add customer url failed", ret);
    return ret;
  }
  Json::Value body(Json::objectValue);
  Json::Value customer(Json::objectValue);
  ret = MakeCustomerContent(&customer);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)make customer content failed", ret);
    return ret;
  }
  body["customer"] = customer;
  ftUrl = url;
  ret = PostJson(p, body);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCustomerTask", fn, L"[%u]http post fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(url).GetString());
    return ret;
  }
  return ParserAddCustomerResponse(p);
}

// Shared by both fetches, which differ only in the form field: "cguid" for a GUID, "ckey" for a
// search key. Its failures are logged under the name CCustomerTask::GetCustomer for both.
DWORD CCustomerTask::PostKeyForm(CTransferProtocol* p, LPCWSTR field, LPCWSTR value) {
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetGetCustomerUrl, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate get customer url failed", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  p->SetUseSSL(0);
  ret = p->BeginPostForm(url, 0);
  // Each step runs only if the one before it succeeded, so ret keeps the first failure and an
  // incomplete form is never started.
  if (ret == RESULT_OK) ret = p->AddPostFieldString(field, value, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCustomerTask", "CCustomerTask::GetCustomer", L"[%u]http post fail:ret=%u,url=%s", id,
             ret, PelkMaskSecrets(url).GetString());
    SetTransportError(p);
    return ret;
  }
  return ParserGetCustomerResponse(p);
}

// Needs m_customer.bcGuid to be loaded beforehand; it is sent as it stands.
DWORD CCustomerTask::GetCustomerByGuid(CTransferProtocol* p) {
  return PostKeyForm(p, L"cguid", m_customer.bcGuid);
}

DWORD CCustomerTask::GetCustomerByKey(CTransferProtocol* p, LPCWSTR key) {
  // A task with neither a cid nor a key ends here, before any request is made.
  if (!key || !*key) {
    ftError = L"查询关键字无效";
    return RESULT_INVALID_PARAM;
  }
  return PostKeyForm(p, L"ckey", key);
}

DWORD CCustomerTask::ParserAddCustomerResponse(CTransferProtocol* p) {
  return ParserCustomerReply(p, "CCustomerTask::ParserAddCustomerResponse");
}

DWORD CCustomerTask::ParserGetCustomerResponse(CTransferProtocol* p) {
  return ParserCustomerReply(p, "CCustomerTask::ParserGetCustomerResponse");
}

DWORD CCustomerTask::ParserCustomerReply(CTransferProtocol* p, LPCSTR function) {
  Json::Value root;
  const DWORD ret = ParserResponse(p, root);
  if (ret != RESULT_OK) return ret;
  // The server's word stays in the error text, also on success.
  if (PelkJsonMember(root, "errCode")) {
    CString message;
    PelkJsonReadText(root, "errMsg", message);
    ftError.Format(L"[%u]%s", static_cast<UINT>(GetErrorCode()), message.GetString());
  }
  // customer points into root, so it is valid only while root lives; it is used up before this
  // method returns.
  const Json::Value* customer = PelkJsonMember(root, "customer");
  if (!customer || !customer->isObject()) {
    ftError.Format(L"(%u)server response invalid content", RESULT_INVALID_PARAM);
    SYNC_LOG('e', L"CCustomerTask", function, L"[%u]customer not find", id);
    return RESULT_INVALID_PARAM;
  }
  // A failure in there replaces the server's message in ftError with its own text.
  return ParserUdpateCustomer(customer);
}

// --- CAddCustomerTask ---

IMPLEMENT_TASK_PARAMS(CAddCustomerTask, PELK_CUSTOMER_ADD_PARAMS)

DWORD CAddCustomerTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "CAddCustomerTask::OnStartUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Every column is loaded for two reasons: MakeCustomerContent reads many of them, and the mask
  // stays set for the write-back after the reply.
  m_customer.m_ullMask = CustomerCol::kAll;
  m_customer.m_ullWhere = CustomerCol::id;
  DWORD ret = data->GetCustomer(m_customer);
  if (ret != RESULT_OK) {
    ftError = L"无效的会员";
    SYNC_LOG('e', L"CAddCustomerTask", fn, L"query customer fail:ret=%d,cid=%d", ret, m_customer.id);
    return ret;
  }
  ret = AddCustomer(p);
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CAddCustomerTask", fn, L"[%u]add customer failed:ret=%d,code=%d", id, ret,
             GetErrorCode());
  return ret;
}

void CAddCustomerTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CAddCustomerTask", "CAddCustomerTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndUpload(p, result);
}

// --- CGetCustomerTask ---

IMPLEMENT_TASK_PARAMS(CGetCustomerTask, PELK_CUSTOMER_GET_PARAMS)

CGetCustomerTask::CGetCustomerTask(UINT bid, UINT uid, LPCWSTR key) : TSyncTaskKind(bid, uid, 0u) {
  m_params.key = key;
}

DWORD CGetCustomerTask::OnDownload(CTransferProtocol* p) {
  const char* const fn = "CGetCustomerTask::OnDownload";
  if (m_customer.id == 0) {
    const DWORD ret = GetCustomerByKey(p, m_params.key);
    if (ret != RESULT_OK)
      SYNC_LOG('e', L"CGetCustomerTask", fn, L"[%u]get customer by key failed:ret=%d,code=%d", id, ret,
               GetErrorCode());
    return ret;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  m_customer.bcBusinessId = ftBusinessId;
  // Only the GUID is loaded, which also keeps the later update down to that column and those the
  // reply brings.
  m_customer.m_ullMask = CustomerCol::bcGuid;
  // The business is part of the condition, so a cid that belongs to another business finds no row
  // and the fetch stops here.
  m_customer.m_ullWhere = CustomerCol::id | CustomerCol::bcBusinessId;
  DWORD ret = data->GetCustomer(m_customer);
  if (ret != RESULT_OK) {
    ftError = L"无效的会员";
    SYNC_LOG('e', L"CGetCustomerTask", fn, L"query customer fail:ret=%d,cid=%d", ret, m_customer.id);
    return ret;
  }
  ret = GetCustomerByGuid(p);
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CGetCustomerTask", fn, L"[%u]get customer by guid failed:ret=%d,code=%d", id, ret,
             GetErrorCode());
  return ret;
}

void CGetCustomerTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CGetCustomerTask", "CGetCustomerTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}
