// The member list of the sync run: every member changed since the business's
// member mark, page by page.
#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/members/member_balance.h"
#include "sync/members/member_columns.h"
#include "sync/members/member_tasks.h"

IMPLEMENT_SYNC_TASK(CListCustomerTask, CSyncTask)

namespace {

// This list has a stored mark, so a run asks only for what changed since. A member that cannot be
// stored is skipped and does not stop the others.
const tagPAGE_LIST_KIND kCustomerList = {
    L"CListCustomerTask",
    "CListCustomerTask::OnDownload",
    L"customer",
    L"[%u]generate list customer failed:ret=%d,m_bid=%u",
    SETTING_SYNC_CUSTOMER_LAST_UPDATED,
    "customers",
    FALSE,
    TRUE,
    PAGE_ITEM_FAIL_SKIP,
    {nullptr, nullptr, nullptr},
};

// The columns a listed member carries (an absent key gives empty text or 0);
// a known member keeps every other column as the till has it.
constexpr ULONGLONG kListedColumns =
    CustomerCol::bcBusinessId | CustomerCol::bcGuid | CustomerCol::bcNumber | CustomerCol::bcUsername |
    CustomerCol::bcDisplay | CustomerCol::bcClass | CustomerCol::bcStatus | CustomerCol::bcRegisterFrom |
    CustomerCol::bcDisable | CustomerCol::bcPoint | CustomerCol::bcAmount | CustomerCol::bcQQ |
    CustomerCol::bcMobile | CustomerCol::bcEmail | CustomerCol::bcCountry | CustomerCol::bcProvince |
    CustomerCol::bcCity | CustomerCol::bcArea | CustomerCol::bcStreet | CustomerCol::bcPostalCode |
    CustomerCol::bcWeixin | CustomerCol::bcWeixinSubscribe | CustomerCol::bcWeixinSubscribeTime |
    CustomerCol::bcWeixinOpenId | CustomerCol::updated_at;

// Gives a shared null value for a missing or mistyped object, so the fields below it read as
// absent.
const Json::Value& ObjectOrNull(const Json::Value& v, const char* key) {
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(v, key);
  return member && member->isObject() ? *member : none;
}

// Sets each column to empty or 0 before or while reading it, so that a key the cloud leaves out
// clears the stored value on an update.
void ReadListedCustomer(const Json::Value& v, CCustomer& c) {
  const struct {
    const char* key;
    CString& column;
  } texts[] = {{"guid", c.bcGuid},
               {"number", c.bcNumber},
               {"username", c.bcUsername},
               {"display", c.bcDisplay},
               {"class", c.bcClass},
               {"status", c.bcStatus},
               {"registerFrom", c.bcRegisterFrom}};
  // The table holds references to the columns of c, so emptying and filling an entry changes the
  // record directly.
  for (const auto& text : texts) {
    text.column.Empty();
    JsonGetString(v, text.key, text.column, CP_UTF8, FALSE);
  }
  c.bcDisable = 0;
  JsonGetInt(v, "isDisable", c.bcDisable);
  DWORD number = 0;
  c.bcPoint = JsonGetUint(v, "point", number) ? static_cast<int>(number) : 0;
  LONGLONG sent = 0;
  // An amount of -5 or a missing one reads as absent and becomes 0. One that is too large would
  // also become 0 here, which is why StoreListedCustomer turns it away first.
  if (PelkReadMemberBalance(v, "amount", c.bcAmount, sent) != EMemberBalanceRead::kTaken) c.bcAmount = 0;
  // Without a contact object all nine columns below end up empty.
  const Json::Value& contact = ObjectOrNull(v, "contact");
  const struct {
    const char* key;
    CString& column;
  } contacts[] = {{"qq", c.bcQQ},           {"mobile", c.bcMobile},     {"email", c.bcEmail},
                  {"country", c.bcCountry}, {"province", c.bcProvince}, {"city", c.bcCity},
                  {"area", c.bcArea},       {"street", c.bcStreet},     {"postalCode", c.bcPostalCode}};
  for (const auto& text : contacts) {
    text.column.Empty();
    JsonGetString(contact, text.key, text.column, CP_UTF8, FALSE);
  }
  const Json::Value& weixin = ObjectOrNull(v, "weixin");
  c.bcWeixin.Empty();
  JsonGetString(weixin, "id", c.bcWeixin, CP_UTF8, FALSE);
  c.bcWeixinSubscribe = 0;
  JsonGetInt(weixin, "isSubscribe", c.bcWeixinSubscribe);
  __time64_t time = 0;
  c.bcWeixinSubscribeTime = JsonGetTime(weixin, "subscribeAt", time, TRUE) ? time : 0;
  c.bcWeixinOpenId.Empty();
  JsonGetString(weixin, "openid", c.bcWeixinOpenId, CP_UTF8, FALSE);
}

}  // namespace

// Refuses an oversized balance, reads the item into a record, then inserts or updates depending on
// whether the GUID is known in this business. The code returned is what the page runner sees for
// this item.
DWORD CListCustomerTask::StoreListedCustomer(const Json::Value& item) {
  const char* const fn = "CListCustomerTask::ParserResponse";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // A balance the INT column cannot hold skips the member: the stored one stays as it was.
  int balance = 0;
  LONGLONG sent = 0;
  // Has to run before ReadListedCustomer, which keeps no trace of a refused amount and would let 0
  // overwrite the stored balance.
  if (PelkReadMemberBalance(item, "amount", balance, sent) == EMemberBalanceRead::kTooLarge) {
    CString guid;
    JsonGetString(item, "guid", guid, CP_UTF8, FALSE);
    SYNC_LOG('e', L"CListCustomerTask", fn, L"[%d]balance past the bound refused:guid=%s,amount=%I64d", id,
             guid.GetString(), sent);
    return RESULT_AMOUNT_TOO_LARGE;
  }
  CCustomer c;
  ReadListedCustomer(item, c);
  c.bcBusinessId = ftBusinessId;
  // Both times are the till's own. For a known member only updated_at is written, because
  // created_at is not among the listed columns.
  c.created_at = c.updated_at = PelkRecordNow();

  CCustomer found;
  DWORD ret = PelkFindMemberByGuid(ftBusinessId, c.bcGuid, found);
  if (ret == RESULT_NOT_EXIST) {
    // A new row takes every column but the id, so those the list does not carry start with the
    // record's defaults.
    c.m_ullMask = CustomerCol::kAll & ~CustomerCol::id;
    c.m_ullWhere = 0;
    ret = data->AddCustomer(c);
    if (ret != RESULT_OK)
      SYNC_LOG('e', L"CListCustomerTask", fn, L"[%d]add customer fail:ret=%d,guid=%s", id, ret,
               c.bcGuid.GetString());
    return ret;
  }
  // A failed lookup must not count as a new member, or the same GUID could be inserted twice.
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CListCustomerTask", fn, L"[%d]get customer count fail:ret=%d,guid=%s", id, ret,
             c.bcGuid.GetString());
    return ret;
  }
  c.id = found.id;
  // The narrow mask protects what only the till knows: columns outside it are not written, though
  // c holds defaults for them.
  c.m_ullMask = kListedColumns;
  c.m_ullWhere = CustomerCol::id;
  ret = data->SetCustomer(c);
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CListCustomerTask", fn, L"[%d]set customer fail:ret=%d,id=%u", id, ret, c.id);
  return ret;
}

DWORD CListCustomerTask::OnDownload(CTransferProtocol* p) {
  tagPAGE_LIST_CALLS calls = PageListCalls(&ICloudEndpoint::GetListCustomerUrl);
  // Unlike the card list, each member is stored as it arrives and its result goes back to the
  // runner, so members stored before a later page fails stay stored.
  calls.storeItem = [this](const Json::Value& item) { return StoreListedCustomer(item); };
  return m_list.Run(*this, p, kCustomerList, calls);
}

void CListCustomerTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CListCustomerTask", "CListCustomerTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}
