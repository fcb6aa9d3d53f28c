// Judging the reply envelope.
#include "sync/calls/reply_envelope.h"

#include <json/reader.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/server_errors.h"
#include "sync/calls/sync_log.h"
#include "transfer/failure_text.h"

namespace {

constexpr size_t kLoggedReplyChars = 512;

// Parses without ever throwing: jsoncpp throws on nesting deeper than its limit.
bool ParseJson(const char* text, size_t length, Json::Value& root) {
  try {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text, text + length, &root, &errors);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

CString PelkMaskToken(LPCWSTR token) { return token && *token ? CString(L"***") : CString(); }

CString PelkReplyForLog(const char* text, size_t length) {
  std::wstring wide = win::FromUtf8(std::string_view(text ? text : "", text ? length : 0));
  // Values of secret members, quoted or not: "access_token":"abc" -> "access_token":"***".
  for (const wchar_t* key : {L"\"access_token\"", L"\"password\"", L"\"pwd\"", L"\"refresh_token\""}) {
    for (size_t at = wide.find(key); at != std::wstring::npos; at = wide.find(key, at + 1)) {
      size_t pos = wide.find_first_not_of(L" \t\r\n", at + wcslen(key));
      if (pos == std::wstring::npos || wide[pos] != L':') continue;
      pos = wide.find_first_not_of(L" \t\r\n", pos + 1);
      if (pos == std::wstring::npos) break;
      size_t end;
      if (wide[pos] == L'"') {
        ++pos;
        end = pos;
        while (end < wide.size() && wide[end] != L'"') end += wide[end] == L'\\' ? 2 : 1;
        end = std::min(end, wide.size());
      } else {
        end = wide.find_first_of(L",} \t\r\n", pos);
        if (end == std::wstring::npos) end = wide.size();
      }
      wide.replace(pos, end - pos, L"***");
    }
  }
  if (wide.size() > kLoggedReplyChars) {
    wide.resize(kLoggedReplyChars);
    wide += L"...";
  }
  return CString(wide.c_str());
}

tagREPLY_VERDICT PelkJudgeReply(const char* text, size_t length, UINT uid, UINT taskId, Json::Value& root,
                                E_REPLY_FORMAT_TEXT style) {
  tagREPLY_VERDICT verdict;
  SYNC_STATIC_LOG('d', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]response=%s", taskId,
                  PelkReplyForLog(text, length).GetString());
  root = Json::Value();
  const bool parsed = text && ParseJson(text, length, root);
  LONG code = 0;
  bool badEnvelope = !parsed || !(root.isObject() || root.isNull());
  const bool hasCode = !badEnvelope && PelkJsonMember(root, "errCode") != nullptr;
  if (hasCode && !PelkJsonReadInt32(root, "errCode", code)) badEnvelope = true;
  if (badEnvelope) {
    verdict.dwResult = RESULT_INVALID_PARAM;
    // The cashier reads this text; what was wrong with the reply goes to the log only.
    if (style == REPLY_TEXT_PLAIN)
      verdict.strError = kUnreadableReplyMessage;
    else
      verdict.strError = PelkFailureText(RESULT_INVALID_PARAM, kUnreadableReplyMessage);
    SYNC_STATIC_LOG('e', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]invalid json format:response=%s",
                    taskId, PelkReplyForLog(text, length).GetString());
    root = Json::Value();
    return verdict;
  }
  if (code == 0) return verdict;
  CString message;
  PelkJsonReadText(root, "errMsg", message);
  verdict.lServerCode = code;
  verdict.strError.Format(L"[%u]%s", static_cast<UINT>(code), message.GetString());
  SYNC_STATIC_LOG('e', L"CSyncTask", "CSyncTask::ParserResponse", L"[%u]server error:errCode=%d,errMsg=%s",
                  taskId, code, message.GetString());
  verdict.dwResult = PelkConvertResponse(uid, code);
  return verdict;
}
