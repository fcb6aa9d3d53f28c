// Getting a usable access token for a cloud call, and refreshing it by the
// password grant. baseUrl: the cloud base address, without a trailing "/",
// taken by value: a refresh is one blocking request on the calling thread,
// and the owner may load its address again meanwhile.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The password grant's address: "%s/oauth/pwd" with the base address.
CString PelkUpdateAccessTokenUrl(const CString& baseUrl);

// The usable token of uid: 26 when it is expired or empty and bUpdateNow is
// 0, else refreshed first; the data layer's code when the user row cannot be read.
DWORD PelkGetAccessToken(CString baseUrl, UINT uid, CString& token, int bUpdateNow);
// A new token by the password grant, stored in the user row (token, lifetime,
// not expired); the tasks held for the credential are then let go. The
// client's code, 27 for a reply that is empty or no JSON, the mapped server
// code, or the data layer's code on failure; the display lines tell the user.
DWORD PelkUpdateAccessTokenNow(CString baseUrl, UINT uid, CString& token);
