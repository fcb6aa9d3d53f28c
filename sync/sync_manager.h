// The sync library's service: a CManager singleton that keeps the cloud base
// address, builds the address of every cloud call with the caller's access
// token, gets and refreshes tokens, registers the sync task classes with the
// transfer manager and owns the table of server codes.
//
// The schedule (event thread, event table, timers, sync runs, listeners) joins
// this class later; the events below are its numbering.
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"
#include "sync/cloud_urls.h"
#include "sync/sync_result.h"

// Events of the sync manager's kind.
enum E_MTX_SYNC_EVENT {
  MTX_ONLINE_UPDATE_ACCESS_TOKEN = 0,  // parameter 0: user id
  MTX_ONLINE_CHECK_ACCESS_TOKEN = 1,
  MTX_ONLINE_CHECK_SYNC = 2,
  MTX_ONLINE_SYNC_RETRY = 3,
  MTX_ALL_FILE_TASK_NOTIFY = 4,
};

class CSyncManager : public CManager {
  DECLARE_DYNCREATE(CSyncManager)

 public:
  CSyncManager();
  ~CSyncManager() override;

  // The manager made last and not yet destroyed, or null.
  static CSyncManager* GetInstance();

  // Loads the base address and registers the task classes.
  DWORD Startup() override;

  // --- Base address and URL builders (cloud_urls.cpp) ---
  // Reads the base address again (configuration row 26, else settings row 41).
  DWORD LoadApiBaseUrl();
  const wchar_t* GetApiBaseUrl() const { return m_strApiBaseUrl; }
  const wchar_t* GetApiBaseUrl2() const { return m_strApiBaseUrl2; }
  DWORD GetUpdateAccessTokenUrl(CString& url);
  // Each fills url with the base address and the token of uid (refreshed when
  // needed); on failure url stays untouched and the token's code is returned.
#define PELK_DECLARE_URL_BUILDER(Name, Format) DWORD Name(UINT bid, UINT uid, CString& url);
  PELK_SYNC_URLS(PELK_DECLARE_URL_BUILDER)
#undef PELK_DECLARE_URL_BUILDER
  // With the page and the business's employee high-water mark (settings row 53).
  DWORD GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url);

  // --- Access tokens (access_token.cpp) ---
  // The usable token of uid: 26 when it is expired or empty and bUpdateNow is
  // 0, else refreshed first; the data layer's code when the user row cannot be read.
  DWORD GetAccessToken(UINT uid, CString& token, int bUpdateNow);
  // A new token by the password grant, on the calling thread, stored in the user row.
  DWORD UpdateAccessTokenNow(UINT uid, CString& token);
  // Asks the event thread to refresh the token of uid; 0.
  DWORD UpdateAccessToken(UINT uid);
  // Clears the token of uid and flags it expired; with bUpdate set, then asks for a refresh.
  DWORD SetAccessTokenExpired(UINT uid, int bUpdate);
  DWORD SetCheckAccessToken(int on);
  int IsStartCheckAccessToken() const { return m_bCheckAccessToken; }

  // --- Server codes (sync_result.cpp); usable without an instance ---
  // The result of a server code; 8 and 26 also mark the token of uid expired.
  static DWORD ConvertResponse(UINT uid, LONG errCode);
  static const wchar_t* GetErrorCodeMessage(LONG errCode, CString& text);
  static const wchar_t* GetResultMessage(DWORD result, CString& text);
  // 35 rows, then an end row with server code -1.
  static const tagSERVER_ERROR s_serverErrors[];

 private:
  DWORD BuildTokenUrl(UINT bid, UINT uid, LPCWSTR format, LPCSTR builder, CString& url);

  int m_bCheckAccessToken = 0;
  CString m_strApiBaseUrl;
  CString m_strApiBaseUrl2;
};

// Clears the access token of uid and flags it expired (only those two columns);
// the data layer's code. Shared by the code mapping and the task base.
DWORD PelkMarkTokenExpired(UINT uid);
