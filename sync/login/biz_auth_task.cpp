// The business account log-in: the business row, its user row linked through
// bUid, and the token and local password in that user row.
#include <json/value.h>

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/login/login_tasks.h"
#include "sync/master/record_columns.h"

IMPLEMENT_SYNC_TASK(CBizAuthTask, CPasswordGrantTask)

CBizAuthTask::CBizAuthTask(LPCWSTR user, LPCWSTR password) : TSyncTaskKind(user, password) {
  // The request and the stores below read m_business, not m_params, so the typed name and password
  // are copied over at once.
  OnParamsLoaded(RESULT_OK);
}

DWORD CBizAuthTask::OnParamsLoaded(DWORD result) {
  m_business.bUsername = m_params.user;
  m_business.bPassword = m_params.pwd;
  return result;
}

DWORD CBizAuthTask::OnStartUpload(CTransferProtocol* p) {
  Json::Value root;
  CString token;
  LONG expiresIn = 0;
  // The null business leaves that field out of the form: this log-in is for the business account
  // itself, and no local row is needed beforehand.
  DWORD ret = RequestGrant(p, nullptr, m_business.bUsername, m_business.bPassword, root, token, expiresIn);
  if (ret != RESULT_OK) return ret;
  // The order matters: StoreBusiness settles m_business.id, which StoreBusinessUser uses to find
  // and fill the user row.
  ret = StoreBusiness(token, expiresIn);
  if (ret != RESULT_OK) return ret;
  return StoreBusinessUser(token, expiresIn);
}

// Finds or adds the business row by account name, then makes sure it has a linked user row holding
// the name and password. The token and its lifetime are left unnamed because StoreBusinessUser
// writes them.
DWORD CBizAuthTask::StoreBusiness(const CString&, LONG) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  LPCWSTR name = m_business.bUsername.GetString();
  CBusiness found;
  found.bUsername = m_business.bUsername;
  found.m_ullMask = BusinessCol::id | BusinessCol::bUid;
  found.m_ullWhere = BusinessCol::bUsername;
  DWORD ret = data->GetBusiness(found);
  // A missing row is an expected outcome and is added; only other query failures end in the last
  // branch.
  if (ret == RESULT_NOT_EXIST) {
    m_business.m_ullMask = BusinessCol::bUsername | BusinessCol::bPassword;
    ret = PelkAddBusinessWithSecret(*data, m_business);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"add business fail:ret=%d,username=%s",
               ret, name);
      return ret;
    }
  } else if (ret == RESULT_OK) {
    // The stored id and link are carried into m_business, because the steps below decide by bUid
    // whether a user row must be made.
    m_business.id = found.id;
    m_business.bUid = found.bUid;
    CBusiness update;
    update.id = found.id;
    update.bPassword = m_business.bPassword;
    // Only the password is written: the row was found by this very username, so that column
    // already matches.
    update.m_ullMask = BusinessCol::bPassword;
    update.m_ullWhere = BusinessCol::id;
    ret = PelkSetBusinessWithSecret(*data, update);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"set business fail:ret=%d,username=%s",
               ret, name);
      return ret;
    }
  } else {
    SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"query business fail:ret=%d,username=%s",
             ret, name);
    return ret;
  }

  // The business's own user row, made once and linked through bUid.
  if (m_business.bUid) {
    // Reads just the id to confirm that the linked row is there before updating it. A failed read,
    // a missing row included, ends the log-in instead of making a second user row.
    CUser user;
    user.id = m_business.bUid;
    user.m_ullMask = UserCol::id;
    user.m_ullWhere = UserCol::id;
    if ((ret = data->GetUser(user)) != RESULT_OK) {
      SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"query business user fail:uid=%u",
               m_business.bUid);
      return ret;
    }
    user.uUsername = m_business.bUsername;
    user.uAccessPwd = m_business.bPassword;
    user.m_ullMask = UserCol::uUsername | UserCol::uAccessPwd;
    if ((ret = PelkSetUserWithSecret(*data, user)) != RESULT_OK) {
      SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"update business user fail:uid=%u",
               m_business.bUid);
      return ret;
    }
    return RESULT_OK;
  }
  // The two rows refer to each other, so they are written in three steps: the business, the user
  // with the business id, then the link back. With business 3 and new user 8, the user gets
  // uBusinessId 3 and business 3 then gets bUid 8.
  CUser user;
  user.uBusinessId = m_business.id;
  user.uUsername = m_business.bUsername;
  user.uAccessPwd = m_business.bPassword;
  user.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uAccessPwd;
  if ((ret = PelkAddUserWithSecret(*data, user)) != RESULT_OK) {
    SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"add business user fail:bid=%u",
             m_business.id);
    return ret;
  }
  CBusiness link;
  link.id = m_business.id;
  link.bUid = user.id;
  link.m_ullMask = BusinessCol::bUid;
  link.m_ullWhere = BusinessCol::id;
  if ((ret = data->SetBusiness(link)) != RESULT_OK) {
    SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusiness", L"update business fail:bid=%u,uid=%u",
             m_business.id, user.id);
    return ret;
  }
  // Keeps the record in memory in step with the row, since GetBusiness hands it to callers.
  m_business.bUid = user.id;
  return RESULT_OK;
}

DWORD CBizAuthTask::StoreBusinessUser(const CString& token, LONG expiresIn) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Searches by business and name instead of by bUid. A user row that StoreBusiness has just added
  // carries both values, so it is found here and updated with the token.
  CUser found;
  found.uBusinessId = m_business.id;
  found.uUsername = m_business.bUsername;
  found.m_ullMask = UserCol::id;
  found.m_ullWhere = UserCol::uBusinessId | UserCol::uUsername;
  DWORD ret = data->GetUser(found);
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    SYNC_LOG('e', L"CBizAuthTask", "CBizAuthTask::StoreBusinessUser", L"query user failed:username=%s,ret=%d",
             m_business.bUsername.GetString(), ret);
    return ret;
  }
  // The business id and name stay out of the mask below because an update finds its row by them.
  // They are still filled in, since a new row is written with every column but its id.
  m_user.uBusinessId = m_business.id;
  m_user.uUsername = m_business.bUsername;
  m_user.uAccessToken = token;
  m_user.uExpiresIn = static_cast<int>(expiresIn);
  m_user.uAccessPwd = m_business.bPassword;
  m_user.SetPassword(m_business.bPassword);
  m_user.m_ullMask = UserCol::uAccessToken | UserCol::uExpiresIn | UserCol::uAccessPwd |
                     UserCol::uAlogorithm | UserCol::uSalt | UserCol::uPassword;
  // An id of 0 tells StoreGrantedUser to add a row; otherwise it updates the one found.
  return StoreGrantedUser(m_user, ret == RESULT_OK ? found.id : 0, L"CBizAuthTask",
                          "CBizAuthTask::StoreBusinessUser");
}
