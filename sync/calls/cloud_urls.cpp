// The base address and the URL builders of the sync manager.
#include "sync/calls/cloud_urls.h"

#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/manager/sync_manager.h"
#include "transfer/secret_mask.h"

CString PelkTrimBaseUrl(LPCWSTR url) {
  CString trimmed(url ? url : L"");
  int length = trimmed.GetLength();
  while (length > 0 && (trimmed[length - 1] == L'/' || trimmed[length - 1] == L'\\')) --length;
  return trimmed.Left(length);
}

CString PelkLoadBaseUrl() {
  CString url;
  if (CConfigManager* config = CConfigManager::GetInstance()) url = config->GetStr(INI_PELKUN_SYNC_BASEURL);
  if (url.IsEmpty()) {
    if (CDataManager* data = CDataManager::GetInstance())
      data->GetSettingStr(nullptr, SETTING_SYNC_BASEURL, url);
  }
  return PelkTrimBaseUrl(url);
}

DWORD CSyncManager::LoadApiBaseUrl() {
  m_strApiBaseUrl = PelkLoadBaseUrl();
  m_strApiBaseUrl2 = m_strApiBaseUrl + L"/";
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::LoadSyncSettings", L"sync base url=%s",
           m_strApiBaseUrl.GetString());
  return RESULT_OK;
}

DWORD CSyncManager::GetUpdateAccessTokenUrl(CString& url) {
  url.Format(L"%s/oauth/pwd", m_strApiBaseUrl.GetString());
  return RESULT_OK;
}

DWORD CSyncManager::BuildTokenUrl(UINT bid, UINT uid, LPCWSTR format, LPCSTR builder, CString& url) {
  CString token;
  DWORD ret = GetAccessToken(uid, token, 1);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", builder, L"get access token failed:ret=%d,bid=%u,uid=%u", ret, bid, uid);
    return ret;
  }
  url.Format(format, m_strApiBaseUrl.GetString(), token.GetString());
  SYNC_LOG('d', L"CSyncManager", builder, L"bid=%u,uid=%u,url=%s", bid, uid,
           PelkMaskSecrets(url).GetString());
  return RESULT_OK;
}

#define PELK_DEFINE_URL_BUILDER(Name, Format)                            \
  DWORD CSyncManager::Name(UINT bid, UINT uid, CString& url) {           \
    return BuildTokenUrl(bid, uid, Format, "CSyncManager::" #Name, url); \
  }
PELK_SYNC_URLS(PELK_DEFINE_URL_BUILDER)
#undef PELK_DEFINE_URL_BUILDER

DWORD CSyncManager::GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url) {
  CString token;
  DWORD ret = GetAccessToken(uid, token, 1);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::GetListEmployeeUrl",
             L"get access token failed:ret=%d,bid=%u,uid=%u", ret, bid, uid);
    return ret;
  }
  LONG from = 0;
  if (CDataManager* data = CDataManager::GetInstance())
    from = data->GetSettingLong(&bid, SETTING_SYNC_EMPLOYEE_LAST_UPDATED);
  url.Format(L"%s/employee/list?access_token=%s&page=%d&fromdate=%ld", m_strApiBaseUrl.GetString(),
             token.GetString(), static_cast<int>(page), from);
  return RESULT_OK;
}
