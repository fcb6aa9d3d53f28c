// The sync manager's access tokens: the calls' tokens through the refresh of
// sync/calls, the refresh asked of the event thread, and the expiry check.
#include <memory>

#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/runtime_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/access_token.h"
#include "sync/calls/reply_envelope.h"
#include "sync/calls/sync_clock.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/token_refresh.h"
#include "sync/manager/sync_manager.h"

DWORD CSyncManager::GetAccessToken(UINT uid, CString& token, int bUpdateNow) {
  return PelkGetAccessToken(m_strApiBaseUrl, uid, token, bUpdateNow);
}

DWORD CSyncManager::UpdateAccessTokenNow(UINT uid, CString& token) {
  return PelkUpdateAccessTokenNow(m_strApiBaseUrl, uid, token);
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
