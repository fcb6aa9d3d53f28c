// Log lines never carry secrets: access tokens in addresses and passwords
// (also as "user:password" inside an address) are replaced by "***".
#pragma once

#include "platform/win/cstring.h"

// The text with the value of every "access_token=" parameter and the password
// of "scheme://user:password@" masked.
CString PelkMaskSecrets(LPCWSTR text);
