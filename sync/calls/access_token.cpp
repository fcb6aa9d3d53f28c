// Getting, refreshing and expiring the access tokens kept in the user rows.
#include <json/value.h>

#include <map>
#include <memory>
#include <mutex>

#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"
#include "sync/master/record_columns.h"
#include "transfer/curl_client.h"
#include "transfer/failure_text.h"
#include "transfer/transfer_manager.h"

namespace {

// The refresh reply is a small JSON object.
constexpr LONG kRefreshReplyBytes = 10240;

// When this process stored each user's token and for how long the server gave
// it: the shared user table keeps no time, so a token's age is known only here.
struct TokenAge {
  __int64 storedAt;
  LONG expiresIn;
};
std::mutex g_tokenAgeMutex;
std::map<UINT, TokenAge> g_tokenAges;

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
    __LogOutputA('e', L"syncdisp", nullptr, "CSyncManager::UpdateAccessTokenNow", __LINE__,
                 L"访问服务器失败：%s", CSyncManager::GetResultMessage(RESULT_NO_PERMISSION, message));
    return RESULT_NO_PERMISSION;
  }
  __LogOutputA('e', L"syncdisp", nullptr, "CSyncManager::UpdateAccessTokenNow", __LINE__,
               L"读取本机保存的密码失败");
  return ret;
}

}  // namespace

void PelkNoteTokenStored(UINT uid, LONG expiresIn) {
  std::lock_guard<std::mutex> guard(g_tokenAgeMutex);
  g_tokenAges[uid] = TokenAge{PelkSyncNow(), expiresIn};
}

bool PelkIsTokenTooOld(UINT uid, __int64 now) {
  std::lock_guard<std::mutex> guard(g_tokenAgeMutex);
  auto it = g_tokenAges.find(uid);
  if (it == g_tokenAges.end() || it->second.expiresIn <= 0) return false;
  return now - it->second.storedAt >= it->second.expiresIn;
}

DWORD PelkMarkTokenExpired(UINT uid) {
  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = RESULT_INTERNAL_ERROR;
  if (data) {
    CUser user;
    user.id = uid;
    user.uAccessToken = L"";
    user.uIsExpired = 1;
    user.m_ullMask = UserCol::uAccessToken | UserCol::uIsExpired;
    user.m_ullWhere = UserCol::id;
    ret = data->SetUser(user);
  }
  if (ret != RESULT_OK)
    SYNC_STATIC_LOG('e', L"CSyncManager", "CSyncManager::SetAccessTokenExpired",
                    L"fail set access token expired:ret=%d,uid=%u", ret, uid);
  else
    SYNC_STATIC_LOG('i', L"CSyncManager", "CSyncManager::SetAccessTokenExpired",
                    L"success set access token expired:uid=%u", uid);
  return ret;
}

DWORD CSyncManager::GetAccessToken(UINT uid, CString& token, int bUpdateNow) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CUser user;
  user.id = uid;
  user.m_ullMask = UserCol::uUsername | UserCol::uAccessToken | UserCol::uIsExpired;
  user.m_ullWhere = UserCol::id;
  DWORD ret = data->GetUser(user);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::GetAccessToken", L"query user failed:ret=%d,uid=%u", ret,
             uid);
    return ret;
  }
  token = user.uAccessToken;
  if (!user.uIsExpired && !user.uAccessToken.IsEmpty()) return RESULT_OK;
  if (!bUpdateNow) return RESULT_INVALID_IDENTITY;
  return UpdateAccessTokenNow(uid, token);
}

DWORD CSyncManager::UpdateAccessTokenNow(UINT uid, CString& token) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CUser user;
  user.id = uid;
  user.m_ullMask = UserCol::uUsername;
  user.m_ullWhere = UserCol::id;
  DWORD ret = data->GetUser(user);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow", L"query user failed:ret=%d,uid=%u",
             ret, uid);
    return ret;
  }
  ret = ReadStoredPassword(uid, user.uAccessPwd);
  if (ret != RESULT_OK) return ret;

  CString url;
  GetUpdateAccessTokenUrl(url);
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
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow", L"token request failed:(%d)%s",
             client.GetLastCurlErrorCode(), client.GetLastCurlErrorInfo());
    SYNC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：%s",
                 PelkTransportFailureText(client.GetLastCurlErrorCode()).GetString());
    return ret;
  }
  const size_t length = static_cast<size_t>(client.GetInDataSize());
  if (length == 0) {
    // Success without a token would only send the next call out with an empty one.
    SYNC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：无效格式");
    return RESULT_INVALID_FORMAT;
  }
  Json::Value root;
  tagREPLY_VERDICT verdict = PelkJudgeReply(reply.get(), length, uid, 0, root);
  if (verdict.dwResult != RESULT_OK) {
    if (verdict.lServerCode == 0) {
      SYNC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：无效格式");
      return RESULT_INVALID_FORMAT;
    }
    CString message;
    PelkJsonReadText(root, "errMsg", message);
    SYNC_DISPLAY('e', "CSyncManager::UpdateAccessTokenNow", L"访问服务器失败：%s", message.GetString());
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
  ret = data->SetUser(update);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow",
             L"update access token fail:uid=%u,ret=%d", uid, ret);
    return ret;
  }
  token = newToken;
  PelkNoteTokenStored(uid, expiresIn);
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::UpdateAccessTokenNow",
           L"update access token success:uid=%u,token=%s", uid, PelkMaskToken(token).GetString());
  if (CTransferManager* transfers = CTransferManager::GetInstance())
    transfers->SetCredentialTransferToWait(uid);
  return RESULT_OK;
}

DWORD CSyncManager::UpdateAccessToken(UINT uid) {
  CEventData event;
  event.SetKind(GetEventKind());
  event.SetEventId(MTX_ONLINE_UPDATE_ACCESS_TOKEN);
  event.AddParamInt(static_cast<int>(uid));
  // The refresh runs on the event thread; without one the next call refreshes itself.
  std::unique_ptr<CEventData> pEvent(event.Clone());
  if (pEvent && ReceiveEvent(pEvent.get()) == RESULT_OK) {
    pEvent.release();  // the event thread owns it now
    return RESULT_OK;
  }
  SYNC_LOG('w', L"CSyncManager", "CSyncManager::UpdateAccessToken", L"post update access token failed:uid=%u",
           uid);
  return RESULT_OK;
}

DWORD CSyncManager::SetAccessTokenExpired(UINT uid, int bUpdate) {
  DWORD ret = PelkMarkTokenExpired(uid);
  if (ret != RESULT_OK) return ret;
  if (bUpdate) UpdateAccessToken(uid);
  return RESULT_OK;
}

DWORD CSyncManager::SetCheckAccessToken(int on) {
  m_bCheckAccessToken = on ? 1 : 0;
  const DWORD timer = m_timers[SYNC_TIMER_CHECK_TOKEN].idTimerInfo;
  if (timer != 0) {
    if (on)
      StartInfoTimer(timer, 0);
    else
      StopInfoTimer(timer);
  }
  return RESULT_OK;
}

DWORD CSyncManager::MatrixUpdateAccessToken(UINT uid) {
  CString token;
  DWORD ret = UpdateAccessTokenNow(uid, token);
  if (ret == RESULT_OK)
    SYNC_LOG('i', L"CSyncManager", "CSyncManager::MatrixUpdateAccessToken",
             L"update access token success:uid=%u,token=%s", uid, PelkMaskToken(token).GetString());
  else
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::MatrixUpdateAccessToken",
             L"update access token fail:uid=%u,ret=%d", uid, ret);
  return RESULT_OK;
}

DWORD CSyncManager::MatrixCheckAccessTokenExpire() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CBusiness* business = runtime ? runtime->GetBusiness() : nullptr;
  if (!business) {
    SYNC_LOG('w', L"CSyncManager", "CSyncManager::MatrixCheckAccessTokenExpire", L"current business is null");
    return RESULT_INVALID_OPERATION;
  }
  int expired = 0;
  if (CDataManager* data = CDataManager::GetInstance())
    data->IsUserAccessTokenExpired(business->bUsername, &expired);
  // Also too old: the table cannot tell, this process remembers when it stored the token.
  if (!expired && PelkIsTokenTooOld(business->bUid, PelkSyncNow())) expired = 1;
  if (expired) UpdateAccessToken(business->bUid);
  return RESULT_OK;
}
