// The base address and the addresses of the cloud calls.
#include "sync/calls/cloud_urls.h"

#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/token_refresh.h"
#include "transfer/secret_mask.h"

namespace {

// The token of uid for an address; a failure is logged under builder.
DWORD TokenForUrl(const CString& baseUrl, UINT bid, UINT uid, LPCSTR builder, CString& token) {
  DWORD ret = PelkGetAccessToken(baseUrl, uid, token, 1);
  if (ret != RESULT_OK)
    SYNC_STATIC_LOG('e', L"CSyncManager", builder, L"get access token failed:ret=%d,bid=%u,uid=%u", ret, bid,
                    uid);
  return ret;
}

}  // namespace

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

DWORD PelkBuildCallUrl(CString baseUrl, UINT bid, UINT uid, LPCWSTR format, LPCSTR builder, CString& url) {
  CString token;
  DWORD ret = TokenForUrl(baseUrl, bid, uid, builder, token);
  if (ret != RESULT_OK) return ret;
  url.Format(format, baseUrl.GetString(), token.GetString());
  SYNC_STATIC_LOG('d', L"CSyncManager", builder, L"bid=%u,uid=%u,url=%s", bid, uid,
                  PelkMaskSecrets(url).GetString());
  return RESULT_OK;
}

DWORD PelkBuildListEmployeeUrl(CString baseUrl, UINT bid, UINT uid, UINT page, CString& url) {
  CString token;
  DWORD ret = TokenForUrl(baseUrl, bid, uid, "CSyncManager::GetListEmployeeUrl", token);
  if (ret != RESULT_OK) return ret;
  LONG from = 0;
  if (CDataManager* data = CDataManager::GetInstance())
    from = data->GetSettingLong(&bid, SETTING_SYNC_EMPLOYEE_LAST_UPDATED);
  url.Format(L"%s/employee/list?access_token=%s&page=%d&fromdate=%ld", baseUrl.GetString(), token.GetString(),
             static_cast<int>(page), from);
  return RESULT_OK;
}
