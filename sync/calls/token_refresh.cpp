// Getting a usable access token for a call, and refreshing it by the password
// grant to "oauth/pwd".
#include "sync/calls/token_refresh.h"

#include <json/value.h>

#include <memory>

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/records/user_columns.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/access_token.h"
#include "sync/calls/json_read.h"
#include "sync/calls/reply_envelope.h"
#include "sync/calls/server_errors.h"
#include "sync/calls/sync_log.h"
#include "transfer/curl_client.h"
#include "transfer/failure_text.h"
#include "transfer/transfer_manager.h"

namespace {

// The refresh reply is a small JSON object.
constexpr LONG kRefreshReplyBytes = 10240;

// The password the grant posts, from this workstation's credential store. A
// till that keeps none (another till's employee on a shared server, a lost
// store) fails as a wrong password does, and the next log-in stores it; a
// store that cannot be read fails without asking the server.
DWORD ReadStoredPassword(UINT uid, CString& password) {
  DWORD ret = PelkGetUserSecret(uid, password);
  if (ret == RESULT_OK) return RESULT_OK;
  if (ret == RESULT_NOT_EXIST) {
    SYNC_STATIC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow", L"no stored password:uid=%u",
                    uid);
    CString message;
    SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：%s",
                        PelkResultMessage(RESULT_NO_PERMISSION, message));
    return RESULT_NO_PERMISSION;
  }
  SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"读取本机保存的密码失败");
  return ret;
}

// The columns of mask of user row uid; the data layer's code, logged under function.
DWORD ReadUserRow(UINT uid, ULONGLONG mask, LPCSTR function, CUser& user) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  user.id = uid;
  user.m_ullMask = mask;
  user.m_ullWhere = UserCol::id;
  DWORD ret = data->GetUser(user);
  if (ret != RESULT_OK)
    SYNC_STATIC_LOG('e', L"CSyncManager", function, L"query user failed:ret=%d,uid=%u", ret, uid);
  return ret;
}

}  // namespace

CString PelkUpdateAccessTokenUrl(const CString& baseUrl) {
  CString url;
  url.Format(L"%s/oauth/pwd", baseUrl.GetString());
  return url;
}

DWORD PelkGetAccessToken(CString baseUrl, UINT uid, CString& token, int bUpdateNow) {
  CUser user;
  DWORD ret = ReadUserRow(uid, UserCol::uUsername | UserCol::uAccessToken | UserCol::uIsExpired,
                          "CSyncManager::GetAccessToken", user);
  if (ret != RESULT_OK) return ret;
  token = user.uAccessToken;
  if (!user.uIsExpired && !user.uAccessToken.IsEmpty()) return RESULT_OK;
  if (!bUpdateNow) return RESULT_INVALID_IDENTITY;
  return PelkUpdateAccessTokenNow(baseUrl, uid, token);
}

DWORD PelkUpdateAccessTokenNow(CString baseUrl, UINT uid, CString& token) {
  CUser user;
  DWORD ret = ReadUserRow(uid, UserCol::uUsername, "CSyncManager::UpdateAccessTokenNow", user);
  if (ret != RESULT_OK) return ret;
  ret = ReadStoredPassword(uid, user.uAccessPwd);
  if (ret != RESULT_OK) return ret;

  const CString url = PelkUpdateAccessTokenUrl(baseUrl);
  auto reply = std::make_unique<char[]>(kRefreshReplyBytes);
  CCurlClient client;
  client.SetInBuf(reply.get(), kRefreshReplyBytes);
  client.SetUseSSL(0);  // the form turns it on again for an https address
  ret = client.BeginPostForm(url, 0);
  if (ret == RESULT_OK) {
    client.AddPostFieldString(L"grant_type", L"password", CP_UTF8);
    client.AddPostFieldString(L"username", user.uUsername, CP_UTF8);
    client.AddPostFieldString(L"password", user.uAccessPwd, CP_UTF8);
    ret = client.StartPostForm();
  }
  if (ret != RESULT_OK) {
    SYNC_STATIC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow",
                    L"token request failed:(%d)%s", client.GetLastCurlErrorCode(),
                    client.GetLastCurlErrorInfo());
    SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：%s",
                        PelkTransportFailureText(client.GetLastCurlErrorCode()).GetString());
    return ret;
  }
  const size_t length = static_cast<size_t>(client.GetInDataSize());
  if (length == 0) {
    // Success without a token would only send the next call out with an empty one.
    SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：无效格式");
    return RESULT_INVALID_FORMAT;
  }
  Json::Value root;
  tagREPLY_VERDICT verdict = PelkJudgeReply(reply.get(), length, uid, 0, root);
  if (verdict.dwResult != RESULT_OK) {
    if (verdict.lServerCode == 0) {
      SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：无效格式");
      return RESULT_INVALID_FORMAT;
    }
    CString message;
    PelkJsonReadText(root, "errMsg", message);
    SYNC_STATIC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：%s",
                        message.GetString());
    return verdict.dwResult;
  }

  CString newToken;
  LONG expiresIn = 0;
  PelkJsonReadText(root, "access_token", newToken);
  PelkJsonReadInt32(root, "expires_in", expiresIn);
  CUser update;
  update.id = uid;
  update.uAccessToken = newToken;
  update.uExpiresIn = static_cast<int>(expiresIn);
  update.uIsExpired = 0;
  update.m_ullMask = UserCol::uAccessToken | UserCol::uExpiresIn | UserCol::uIsExpired;
  update.m_ullWhere = UserCol::id;
  CDataManager* data = CDataManager::GetInstance();
  ret = data ? data->SetUser(update) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_STATIC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow",
                    L"update access token fail:uid=%u,ret=%d", uid, ret);
    return ret;
  }
  token = newToken;
  PelkNoteTokenStored(uid, expiresIn);
  SYNC_STATIC_LOG('i', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow",
                  L"update access token success:uid=%u,token=%s", uid, PelkMaskToken(token).GetString());
  if (CTransferManager* transfers = CTransferManager::GetInstance())
    transfers->SetCredentialTransferToWait(uid);
  return RESULT_OK;
}
