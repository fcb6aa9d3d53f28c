// Reply bodies and heads of the API: one compact JSON object in raw UTF-8
// (members sorted, a final line feed), sent with status 200 and an exact length.
#pragma once

#include <string>

#include <json/value.h>

#include "platform/win/types.h"

struct mg_connection;

// Compact JSON of value plus "\n"; empty when it cannot be written.
std::string ApiWriteJson(const Json::Value& value);
// {"errCode":code,"errMsg":msg} as ApiWriteJson writes it.
std::string ApiMakeEnvelope(int code, LPCWSTR msg);
// The complete reply head for a body of that many bytes; a status other than
// 200 (a request the server library refused) carries that status and reason.
std::string ApiReplyHead(size_t bodyBytes, int status = 200, const char* reason = "OK");
// Writes head and body to the connection; marks the calling thread's request as answered.
void ApiWriteReply(mg_connection* conn, const char* body, size_t bodyBytes);
// Writes the envelope of code and msg as the whole reply; FALSE (nothing
// written) when it cannot be made.
BOOL ApiSendEnvelope(mg_connection* conn, int code, LPCWSTR msg);
// The reply to a request the server library refused before any route saw it:
// its HTTP status, with the envelope of code and msg as the body.
void ApiSendRefusal(mg_connection* conn, int status, int code, LPCWSTR msg);

// Whether the request on this worker thread has been answered (reset by the dispatcher).
bool ApiReplySent();
void ApiResetReplySent();
// Replies written on this thread without a connection (a route driven
// directly, as in tests) are appended to sink; null stops it.
void ApiCaptureReplies(std::string* sink);
