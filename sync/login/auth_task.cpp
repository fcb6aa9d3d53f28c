// The employee log-in: the token and the local password of the employee's row.
#include <json/value.h>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/login/login_tasks.h"
#include "sync/master/record_columns.h"

IMPLEMENT_SYNC_TASK(CAuthTask, CPasswordGrantTask)

CAuthTask::CAuthTask(UINT bid, LPCWSTR user, LPCWSTR password) : TSyncTaskKind(user, password) {
  // The constructor chain fills only m_params, while the request is built from m_user.
  // OnParamsLoaded copies the name and password across, so a task built here starts from the same
  // fields as one whose parameters were loaded.
  ftBusinessId = bid;
  OnParamsLoaded(RESULT_OK);
}

DWORD CAuthTask::OnParamsLoaded(DWORD result) {
  m_user.uUsername = m_params.user;
  m_user.uAccessPwd = m_params.pwd;
  return result;
}

DWORD CAuthTask::OnStartUpload(CTransferProtocol* p) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CBusiness business;
  business.id = ftBusinessId;
  // m_ullMask names the columns to read and m_ullWhere those to match, so this fetches just the
  // account name of the row with this id. The grant form identifies the business by that name, not
  // by the local id.
  business.m_ullMask = BusinessCol::bUsername;
  business.m_ullWhere = BusinessCol::id;
  DWORD ret = data->GetBusiness(business);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CAuthTask", "CAuthTask::OnStartUpload", L"(%u)query business fail:ret=%d,bid=%u", id, ret,
             ftBusinessId);
    return ret;
  }
  Json::Value root;
  CString token;
  LONG expiresIn = 0;
  ret = RequestGrant(p, business.bUsername, m_user.uUsername, m_user.uAccessPwd, root, token, expiresIn);
  // Leaving here on a refused log-in keeps StoreEmployee from touching the user row.
  if (ret != RESULT_OK) return ret;
  return StoreEmployee(root, token, expiresIn);
}

DWORD CAuthTask::StoreEmployee(const Json::Value& root, const CString& token, LONG expiresIn) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Starts empty so that a reply without a "user" object leaves the profile columns out of the
  // mask; an existing row then keeps its stored names and mobile number.
  m_user.m_ullMask = 0;
  if (const Json::Value* user = PelkJsonMember(root, "user"); user && user->isObject()) {
    JsonGetString(*user, "guid", m_user.uGuid, CP_UTF8, FALSE);
    JsonGetString(*user, "username", m_user.uUsername, CP_UTF8, FALSE);
    JsonGetString(*user, "number", m_user.uEmployeeNumber, CP_UTF8, FALSE);
    JsonGetString(*user, "firstName", m_user.uFirstName, CP_UTF8, FALSE);
    JsonGetString(*user, "lastName", m_user.uLastName, CP_UTF8, FALSE);
    JsonGetString(*user, "mobile", m_user.uMobile, CP_UTF8, FALSE);
    m_user.m_ullMask = UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName |
                       UserCol::uLastName | UserCol::uMobile;
  }
  m_user.uBusinessId = ftBusinessId;
  m_user.uAccessToken = token;
  m_user.uExpiresIn = static_cast<int>(expiresIn);
  // The hash, its salt and its algorithm must be written together: a new hash beside an old salt
  // would no longer match the password.
  m_user.SetPassword(m_user.uAccessPwd);
  m_user.m_ullMask |= UserCol::uAccessToken | UserCol::uExpiresIn | UserCol::uAccessPwd |
                      UserCol::uAlogorithm | UserCol::uSalt | UserCol::uPassword;

  CUser found;
  found.uBusinessId = ftBusinessId;
  found.m_ullMask = UserCol::id;
  // The guid is preferred because it still finds the row after an employee is renamed, and the
  // update then writes the new username. Without a guid, the username within this business has to
  // serve.
  if (!m_user.uGuid.IsEmpty()) {
    found.uGuid = m_user.uGuid;
    found.m_ullWhere = UserCol::uBusinessId | UserCol::uGuid;
  } else {
    found.uUsername = m_user.uUsername;
    found.m_ullWhere = UserCol::uBusinessId | UserCol::uUsername;
  }
  DWORD ret = data->GetUser(found);
  // RESULT_NOT_EXIST is the normal first log-in and leads to a new row. Any other failure must
  // stop here, since taking it for a missing row could add the employee a second time.
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', L"CAuthTask", "CAuthTask::StoreEmployee",
             L"(%u)query user failed:ret=%d,username=%s,guid=%s", id, ret, m_user.uUsername.GetString(),
             m_user.uGuid.GetString());
    return ret;
  }
  return StoreGrantedUser(m_user, ret == RESULT_OK ? found.id : 0, L"CAuthTask", "CAuthTask::StoreEmployee");
}
