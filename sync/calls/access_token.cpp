// The access tokens kept in the user rows: marking one expired, and the age of
// the tokens this process stored.
#include "sync/calls/access_token.h"

#include <map>
#include <mutex>

#include "data/data_manager.h"
#include "data/records/user.h"
#include "data/records/user_columns.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_clock.h"
#include "sync/calls/sync_log.h"

namespace {

// When this process stored each user's token and for how long the server gave
// it: the shared user table keeps no time, so a token's age is known only here.
struct TokenAge {
  __int64 storedAt;
  LONG expiresIn;
};
std::mutex g_tokenAgeMutex;
std::map<UINT, TokenAge> g_tokenAges;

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
