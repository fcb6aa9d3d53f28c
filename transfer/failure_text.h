// The texts a cashier reads when a call fails: "(code)message", the message in
// Chinese. What exactly went wrong (libcurl's own words, the reply itself)
// goes to the log only. Compiled into the transfer manager and, on its own,
// into the stand-alone file-transfer library.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The message of a reply that cannot be read as an answer (not JSON).
inline constexpr wchar_t kUnreadableReplyMessage[] = L"无效的应答格式";

// "(code)message".
CString PelkFailureText(UINT code, LPCWSTR message);
// The cashier's words for a transfer that failed with a libcurl code.
LPCWSTR PelkTransportMessage(int curlCode);
// "(curl code)words" of a failed transfer.
CString PelkTransportFailureText(int curlCode);
