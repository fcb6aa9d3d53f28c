// The employee list: one user row per employee of the business, matched by
// business and GUID, written with all twelve columns.
#include <json/value.h>

#include "data/data_manager.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/master/business_tasks.h"
#include "sync/master/master_columns.h"

using namespace pelkmaster;

IMPLEMENT_SYNC_TASK(CListEmployeeTask, CSyncTask)

namespace {

constexpr wchar_t kClass[] = L"CListEmployeeTask";

// PAGE_ITEM_FAIL_END_LIST is the choice for an employee that can't be stored, so the result
// StoreEmployee returns matters to the rest of the list, not just to one row.
const tagPAGE_LIST_KIND kEmployeeList = {
    kClass,
    "CListEmployeeTask::OnDownload",
    L"employee",
    L"[%u]generate list employee failed:ret=%d,m_bid=%u",
    SETTING_SYNC_EMPLOYEE_LAST_UPDATED,
    "employees",
    TRUE,
    TRUE,
    PAGE_ITEM_FAIL_END_LIST,
    {L"更新员工信息...", L"员工信息更新完成。", nullptr},
};

}  // namespace

DWORD CListEmployeeTask::OnStartDownload(CTransferProtocol* p) {
  SYNC_LOG('d', kClass, "CListEmployeeTask::OnStartDownload", L"[%u]prot=%p,bid=%u", id,
           static_cast<void*>(p), ftBusinessId);
  return RESULT_OK;
}

void CListEmployeeTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', kClass, "CListEmployeeTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CSyncTask::OnEndDownload(p, result);
}

DWORD CListEmployeeTask::OnDownload(CTransferProtocol* p) {
  tagPAGE_LIST_CALLS calls = PageListCalls(nullptr);
  // The URL depends on the business, the user and the page, so it is built here for each page
  // instead of passing an endpoint method to PageListCalls. Without an endpoint the callback
  // reports an internal error.
  calls.buildUrl = [this](UINT page, CString& url) {
    ICloudEndpoint* sync = Endpoint();
    return sync ? sync->GetListEmployeeUrl(ftBusinessId, ftUserId, page, url) : RESULT_INTERNAL_ERROR;
  };
  calls.storeItem = [this](const Json::Value& item) { return StoreEmployee(item); };
  return m_list.Run(*this, p, kEmployeeList, calls);
}

// Reads one employee into a full record, looks for a local row with the same business and GUID,
// then adds or overwrites it. The log lines carry the name ParserResponse, so a log search under
// that name leads here.
DWORD CListEmployeeTask::StoreEmployee(const Json::Value& item) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CUser user;
  // The business comes from the task, not from the item, and is also half of the look-up key.
  user.uBusinessId = ftBusinessId;
  // Every member is text; a missing one (or one of another type) writes "".
  JsonGetString(item, "guid", user.uGuid, CP_UTF8, FALSE);
  JsonGetString(item, "number", user.uEmployeeNumber, CP_UTF8, FALSE);
  JsonGetString(item, "username", user.uUsername, CP_UTF8, FALSE);
  JsonGetString(item, "algorithm", user.uAlogorithm, CP_UTF8, FALSE);
  JsonGetString(item, "salt", user.uSalt, CP_UTF8, FALSE);
  JsonGetString(item, "password", user.uPassword, CP_UTF8, FALSE);
  JsonGetString(item, "firstName", user.uFirstName, CP_UTF8, FALSE);
  JsonGetString(item, "lastName", user.uLastName, CP_UTF8, FALSE);
  JsonGetString(item, "mobile", user.uMobile, CP_UTF8, FALSE);
  JsonGetString(item, "email", user.uEmail, CP_UTF8, FALSE);
  JsonGetString(item, "qq", user.uQQ, CP_UTF8, FALSE);

  // The look-up uses a second record so that the values just read stay untouched; only the id is
  // fetched.
  CUser found;
  found.uBusinessId = ftBusinessId;
  found.uGuid = user.uGuid;
  found.m_ullMask = UserCol::id;
  found.m_ullWhere = UserCol::uBusinessId | UserCol::uGuid;
  DWORD ret = data->GetUser(found);
  // The same twelve columns serve the add and the update: the business and the eleven texts above.
  // A member the cloud leaves out therefore clears the stored text.
  user.m_ullMask = kEmployeeColumns;
  if (ret == RESULT_NOT_EXIST) {
    if ((ret = data->AddUser(user)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CListEmployeeTask::ParserResponse", L"[%d]add employee fail:ret=%d,username=%s",
               id, ret, user.uUsername.GetString());
  } else if (ret == RESULT_OK) {
    // The local id selects the row to update; it is not among the columns written.
    user.id = found.id;
    user.m_ullWhere = UserCol::id;
    if ((ret = data->SetUser(user)) != RESULT_OK)
      SYNC_LOG('e', kClass, "CListEmployeeTask::ParserResponse", L"[%d]set employee fail:ret=%d,username=%s",
               id, ret, user.uUsername.GetString());
  } else {
    SYNC_LOG('e', kClass, "CListEmployeeTask::ParserResponse",
             L"[%d]get employee count fail:ret=%d,username=%s", id, ret, user.uUsername.GetString());
  }
  return ret;
}
