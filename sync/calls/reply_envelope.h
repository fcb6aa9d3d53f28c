// Judging a cloud reply before its data are read: every reply is a JSON object
// whose "errCode" (0 or absent: success) and "errMsg" tell a server error, and
// the server's code becomes a shared result code through the server code table.
#pragma once

#include <cstddef>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace Json {
class Value;
}

// The error text of a reply that is not JSON: "(6)无效的应答格式" with the
// result code, or for the pay and order-state replies the plain "无效的应答格式".
enum E_REPLY_FORMAT_TEXT { REPLY_TEXT_NUMBERED = 0, REPLY_TEXT_PLAIN = 1 };

// What judging a reply found.
struct tagREPLY_VERDICT {
  DWORD dwResult = 0;    // 0: the data may be read
  LONG lServerCode = 0;  // the reply's "errCode", 0 when none
  CString strError;      // the caller's error text on failure
};

// Judges the reply (UTF-8, length bytes) of a call made for user uid: parses it
// into root, and on a server error maps the code (marking the token of uid
// expired for 8 and 26). Text that is not JSON, a root that is neither an
// object nor null, or an "errCode" that is not a 32-bit integer gives 6. Never
// throws. taskId only labels the log lines.
tagREPLY_VERDICT PelkJudgeReply(const char* text, size_t length, UINT uid, UINT taskId, Json::Value& root,
                                E_REPLY_FORMAT_TEXT style = REPLY_TEXT_NUMBERED);

// The reply text fit for a log line: access tokens and passwords masked, cut
// to a few hundred characters.
CString PelkReplyForLog(const char* text, size_t length);
// A token fit for a log line: "***" unless empty.
CString PelkMaskToken(LPCWSTR token);
