// Where a task's cloud calls go and with whose token: the address of each
// call, made of the base address, the call's path and the caller's access
// token, and the token itself. The sync manager is the endpoint of a running
// sync library; tasks know only this interface, so they never reach into the
// manager, and a test can hand a task an endpoint of its own.
#pragma once

#include "platform/win/cstring.h"
#include "sync/calls/cloud_urls.h"

class ICloudEndpoint {
 public:
  // The base address, without a trailing "/".
  virtual const wchar_t* GetApiBaseUrl() const = 0;
  // Each fills url with the base address and the token of uid (refreshed when
  // needed); on failure url stays untouched and the token's code is returned.
#define PELK_DECLARE_ENDPOINT_URL(Name, Format) virtual DWORD Name(UINT bid, UINT uid, CString& url) = 0;
  PELK_SYNC_URLS(PELK_DECLARE_ENDPOINT_URL)
#undef PELK_DECLARE_ENDPOINT_URL
  // The password grant's address (no token: it is how a token is got).
  virtual DWORD GetUpdateAccessTokenUrl(CString& url) = 0;
  // With the page and the business's employee high-water mark (settings row 53).
  virtual DWORD GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url) = 0;

  // The usable token of uid: 26 when it is expired or empty and bUpdateNow is
  // 0, else refreshed first; the data layer's code when the user row cannot be read.
  virtual DWORD GetAccessToken(UINT uid, CString& token, int bUpdateNow) = 0;
  // Clears the token of uid and flags it expired; with bUpdate set, then asks for a refresh.
  virtual DWORD SetAccessTokenExpired(UINT uid, int bUpdate) = 0;

 protected:
  // Not deleted through this interface: its owner keeps it.
  ~ICloudEndpoint() = default;
};

// The endpoint a task uses when it was handed none: the one registered last
// and not yet withdrawn, or null. The sync manager registers itself while it lives.
void PelkRegisterCloudEndpoint(ICloudEndpoint* endpoint);
// Withdraws endpoint if it is the registered one (a newer one stays).
void PelkWithdrawCloudEndpoint(ICloudEndpoint* endpoint);
ICloudEndpoint* PelkCloudEndpoint();
