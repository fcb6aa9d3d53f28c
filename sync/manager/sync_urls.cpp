// The sync manager's base address and URL builders, made by those of
// sync/calls with the base address it loaded.
#include "foundation/framework/result_codes.h"
#include "sync/calls/cloud_urls.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/token_refresh.h"
#include "sync/manager/sync_manager.h"

// Sets both forms of the address together, the second with a slash appended. The builders below
// read m_strApiBaseUrl at each call, so URLs built after a reload use the new address.
DWORD CSyncManager::LoadApiBaseUrl() {
  m_strApiBaseUrl = PelkLoadBaseUrl();
  m_strApiBaseUrl2 = m_strApiBaseUrl + L"/";
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings", L"sync base url=%s",
           m_strApiBaseUrl.GetString());
  return RESULT_OK;
}

DWORD CSyncManager::GetUpdateAccessTokenUrl(CString& url) {
  url = PelkUpdateAccessTokenUrl(m_strApiBaseUrl);
  return RESULT_OK;
}

// Expanded once for each entry of PELK_SYNC_URLS; #Name also passes the method's own name on as
// text.
#define PELK_DEFINE_URL_BUILDER(Name, Format)                                                \
  DWORD CSyncManager::Name(UINT bid, UINT uid, CString& url) {                               \
    return PelkBuildCallUrl(m_strApiBaseUrl, bid, uid, Format, "CSyncManager::" #Name, url); \
  }
PELK_SYNC_URLS(PELK_DEFINE_URL_BUILDER)
#undef PELK_DEFINE_URL_BUILDER

DWORD CSyncManager::GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url) {
  // Written out by hand because the page number does not fit the macro's signature.
  return PelkBuildListEmployeeUrl(m_strApiBaseUrl, bid, uid, page, url);
}
