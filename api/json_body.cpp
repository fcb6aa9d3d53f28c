/*
 * Turns a request body into one JSON document, or refuses it and answers the client.
 * ApiReadJsonBody passes the route's content to ApiParseJson and picks the reply; on a syntax
 * error the reader's message goes through OffsetOf, so the log can point at the spot. A failed
 * parse leaves the output null, while an empty body is refused before the output is touched.
 */
#include "api/json_body.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include <json/reader.h>

#include "api/client_action.h"
#include "foundation/framework/log_manager.h"

namespace {

constexpr wchar_t kNoBody[] = L"无效的订单信息";
constexpr wchar_t kBadFormat[] = L"无效的订单格式";

// The reader reports "Line L, Column C" (both from 1): turned into a byte offset.
long long OffsetOf(const std::string& text, const std::string& errors) {
  const size_t at = errors.find("Line ");
  int line = 0, column = 0;
  if (at == std::string::npos || std::sscanf(errors.c_str() + at, "Line %d, Column %d", &line, &column) != 2)
    return -1;
  size_t offset = 0;
  for (int l = 1; l < line && offset < text.size(); ++l) {
    const size_t next = text.find('\n', offset);
    if (next == std::string::npos) return -1;
    offset = next + 1;
  }
  return static_cast<long long>(offset) + column - 1;
}

}  // namespace

bool ApiParseJson(const std::string& text, Json::Value& out, long long& errorOffset) {
  errorOffset = -1;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowComments"] = false;
  builder["failIfExtra"] = true;
  builder["rejectDupKeys"] = false;
  builder["allowSpecialFloats"] = false;
  builder["stackLimit"] = API_JSON_MAX_DEPTH;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    if (reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return true;
  } catch (const std::exception&) {
    // The reader throws when the nesting passes its limit; the position is not told.
    out = Json::Value();
    return false;
  }
  errorOffset = OffsetOf(text, errors);
  // A failed parse may have filled part of the document, so it is emptied.
  out = Json::Value();
  return false;
}

BOOL ApiReadJsonBody(CClientAction& route, LPCWSTR cls, LPCSTR function, Json::Value& body) {
  const std::string& content = route.GetContent();
  if (content.empty()) return route.SendResponseInvalidParameter(kNoBody), FALSE;
  long long offset = -1;
  if (!ApiParseJson(content, body, offset)) {
    __LogOutputA('e', cls, &route, function, __LINE__, L"invalid json format:length=%d,error at=%lld",
                 static_cast<int>(content.size()), offset);
    route.SendResponseInvalidParameter(kBadFormat);
    return FALSE;
  }
  return TRUE;
}
