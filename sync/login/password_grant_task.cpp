// The request and reply steps shared by the two log-ins.
#include <json/value.h>

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/access_token.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/login/login_tasks.h"
#include "sync/master/record_columns.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_DYNCREATE(CPasswordGrantTask, CSyncTask)

DWORD CPasswordGrantTask::UpdateAccessToken(CTransferProtocol* p, LPCWSTR business, LPCWSTR user,
                                            LPCWSTR password) {
  ICloudEndpoint* sync = Endpoint();
  if (!sync) {
    // No request has been made yet, so the error text is written here instead of being taken from
    // the protocol object as it is further down.
    ftError.Format(L"(%u)sync manager is not created", RESULT_INTERNAL_ERROR);
    return RESULT_INTERNAL_ERROR;
  }
  sync->GetUpdateAccessTokenUrl(ftUrl);
  PrepareResponse(p);
  p->SetUseSSL(0);  // the form turns it on again for an https address
  DWORD ret = p->BeginPostForm(ftUrl, 0);
  // Fields are added only once the form has been opened. A failure to open it and a failure to
  // send it both reach the single error branch below, which fills ftError before showing it.
  if (ret == RESULT_OK) {
    p->AddPostFieldString(L"grant_type", L"password", CP_UTF8);
    if (business) p->AddPostFieldString(L"business", business, CP_UTF8);
    p->AddPostFieldString(L"username", user, CP_UTF8);
    p->AddPostFieldString(L"password", password, CP_UTF8);
    ret = p->StartPostForm();
  }
  if (ret != RESULT_OK) {
    SetTransportError(p);
    SYNC_DISPLAY('e', "CPasswordGrantTask::UpdateAccessToken", L"访问服务器失败：%s", ftError.GetString());
  }
  return ret;
}

DWORD CPasswordGrantTask::RequestGrant(CTransferProtocol* p, LPCWSTR business, LPCWSTR user, LPCWSTR password,
                                       Json::Value& root, CString& token, LONG& expiresIn) {
  const DWORD ret = UpdateAccessToken(p, business, user, password);
  // The reply is parsed only after a successful post, and the first failing step's code is
  // returned unchanged.
  return ret != RESULT_OK ? ret : ParserUdpateAccessToken(p, root, token, expiresIn);
}

DWORD CPasswordGrantTask::ParserUdpateAccessToken(CTransferProtocol* p, Json::Value& root, CString& token,
                                                  LONG& expiresIn) {
  DWORD ret = ParserResponse(p, root);
  // The reply is judged before its fields are read, so a refused grant returns without touching
  // token or expiresIn, and the callers stop before storing anything.
  if (ret != RESULT_OK) return ret;
  PelkJsonReadText(root, "access_token", token);
  PelkJsonReadInt32(root, "expires_in", expiresIn);
  return RESULT_OK;
}

// This hook and the two download hooks only log: the derived tasks send the grant, read the reply
// and store the rows within OnStartUpload.
void CPasswordGrantTask::OnEndUpload(CTransferProtocol*, DWORD result) {
  SYNC_LOG('d', L"CPasswordGrantTask", "CPasswordGrantTask::OnEndUpload", L"[%u]result=%d", id, result);
}

DWORD CPasswordGrantTask::OnStartDownload(CTransferProtocol*) {
  SYNC_LOG('d', L"CPasswordGrantTask", "CPasswordGrantTask::OnStartDownload", L"[%u]", id);
  return RESULT_OK;
}

void CPasswordGrantTask::OnEndDownload(CTransferProtocol*, DWORD result) {
  SYNC_LOG('d', L"CPasswordGrantTask", "CPasswordGrantTask::OnEndDownload", L"[%u]result=%d", id, result);
}

IMPLEMENT_TASK_PARAMS(CPasswordGrantTask, PELK_GRANT_TASK_PARAMS)

CPasswordGrantTask::CPasswordGrantTask(LPCWSTR user, LPCWSTR password) {
  // A null name or password becomes empty text, so the parameters can be copied on without further
  // checks.
  m_params.user = user ? user : L"";
  m_params.pwd = password ? password : L"";
}

DWORD CPasswordGrantTask::StoreGrantedUser(CUser& user, UINT existing, LPCWSTR cls, LPCSTR function) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  DWORD ret;
  // For an existing row the caller's mask stands, and columns outside it keep their stored values.
  // With existing 12, the row with id 12 gets the token and password columns, plus any profile
  // columns the caller added.
  if (existing != 0) {
    user.id = existing;
    user.m_ullWhere = UserCol::id;
    ret = PelkSetUserWithSecret(*data, user);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', cls, function, L"set accesstoken failed:username=%s,ret=%d", user.uUsername.GetString(),
               ret);
      return ret;
    }
  } else {
    // A new row takes its id from the database.
    user.m_ullMask = UserCol::kAll & ~UserCol::id;
    // The caller's narrower mask was replaced because a new row has no earlier values to keep;
    // everything set in user must go in now.
    ret = PelkAddUserWithSecret(*data, user);
    if (ret != RESULT_OK) {
      SYNC_LOG('e', cls, function, L"add user failed:username=%s,ret=%d", user.uUsername.GetString(), ret);
      return ret;
    }
  }
  // From here user.id names the stored row on both paths: the existing id set above, or the one
  // the new row was given.
  SYNC_LOG('i', cls, function, L"set credential transfer to wait:uid=%u", user.id);
  // The row is written before the held tasks are released, because a task that runs again needs
  // the new token to be in place.
  PelkNoteTokenStored(user.id, static_cast<LONG>(user.uExpiresIn));
  // Without a transfer manager this release is skipped, and the log-in still counts as successful
  // because the row is already stored.
  if (CTransferManager* transfers = CTransferManager::GetInstance())
    transfers->SetCredentialTransferToWait(user.id);
  return RESULT_OK;
}
