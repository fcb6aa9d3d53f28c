/*
 * Builds the API's JSON bodies and HTTP heads and writes them to the connection. ApiSendEnvelope
 * goes from ApiMakeEnvelope through ApiWriteJson to ApiWriteReply, which sets a per-thread flag
 * that ApiReplySent reports. Since threads serve many requests, that flag must be reset before
 * each one. ApiSendRefusal writes directly and leaves the flag alone.
 */
#include "api/reply_writer.h"

#include <civetweb.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include <json/writer.h>

#include "api/api_log.h"
#include "platform/win/codepage.h"

namespace {

// A request lives on one worker thread from the callback to its return.
thread_local bool t_replySent = false;
// Borrowed, not owned: the string must live until the capture is ended with null.
thread_local std::string* t_replySink = nullptr;

// The thread's own unique_ptr keeps ownership, so callers must neither delete the writer nor hand
// it to another thread.
Json::StreamWriter* Writer() {
  // The builder is costly to set up; each worker thread keeps its own writer.
  thread_local std::unique_ptr<Json::StreamWriter> writer = [] {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
  }();
  return writer.get();
}

}  // namespace

std::string ApiWriteJson(const Json::Value& value) {
  std::ostringstream out;
  try {
    if (Writer()->write(value, &out) != 0) return std::string();
  } catch (const std::exception&) {
    return std::string();
  }
  std::string text = out.str();
  // The line feed is added only to real output, so an empty string still means failure to the
  // callers.
  if (!text.empty()) text += '\n';
  return text;
}

// Code 10008 with the text X gives {"errCode":10008,"errMsg":"X"} and a line feed, 31 bytes in
// all. A null msg becomes an empty text.
std::string ApiMakeEnvelope(int code, LPCWSTR msg) {
  Json::Value value(Json::objectValue);
  value["errCode"] = code;
  value["errMsg"] = win::ToUtf8(msg ? msg : L"");
  return ApiWriteJson(value);
}

std::string ApiReplyHead(size_t bodyBytes, int status, const char* reason) {
  char head[320];
  // Cutting the reason at 64 characters keeps the longest possible head well below the 320 bytes
  // of the buffer.
  std::snprintf(head, sizeof(head),
                "HTTP/1.1 %d %.64s\r\nServer: pelkcashier api server <0.1>\r\nContent-Type: "
                "application/json;charset=UTF-8\r\nContent-Length: %zu\r\n\r\n",
                status, reason ? reason : "", bodyBytes);
  return head;
}

void ApiWriteReply(mg_connection* conn, const char* body, size_t bodyBytes) {
  // Set before any output, so a reply without a connection counts as answered too.
  t_replySent = true;
  if (!conn) {
    // The sink receives the body alone, without the HTTP head; with no sink set the reply is
    // dropped.
    if (t_replySink) t_replySink->append(body ? body : "", body ? bodyBytes : 0);
    return;
  }
  // Head and body in one write: one segment for the small replies that are the rule.
  std::string reply = ApiReplyHead(bodyBytes);
  reply.append(body ? body : "", body ? bodyBytes : 0);
  mg_write(conn, reply.data(), reply.size());
}

BOOL ApiSendEnvelope(mg_connection* conn, int code, LPCWSTR msg) {
  const std::string body = ApiMakeEnvelope(code, msg);
  if (body.empty()) {
    PELK_API_LOG_STATIC('e', L"ApiReply", "ApiSendEnvelope", L"fail write resposne,msg=%s", msg ? msg : L"");
    return FALSE;
  }
  ApiWriteReply(conn, body.data(), body.size());
  return TRUE;
}

void ApiSendRefusal(mg_connection* conn, int status, int code, LPCWSTR msg) {
  if (!conn) return;
  const std::string body = ApiMakeEnvelope(code, msg);
  std::string reply = ApiReplyHead(body.size(), status, mg_get_response_code_text(conn, status));
  reply += body;
  mg_write(conn, reply.data(), reply.size());
}

bool ApiReplySent() { return t_replySent; }
void ApiResetReplySent() { t_replySent = false; }
void ApiCaptureReplies(std::string* sink) { t_replySink = sink; }
