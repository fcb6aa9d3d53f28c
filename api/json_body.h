// The body of the routes that take one JSON document (orders, table orders,
// printing). The reader is strict about what follows the document and bounded
// in depth, so a deeply nested body is refused instead of exhausting the stack.
#pragma once

#include <string>

#include <json/value.h>

#include "platform/win/types.h"

class CClientAction;

// The deepest nesting a body may have.
constexpr int API_JSON_MAX_DEPTH = 64;

// Parses text as one JSON document. On failure errorOffset is the byte offset
// the reader stopped at (-1 when it gave none).
bool ApiParseJson(const std::string& text, Json::Value& out, long long& errorOffset);

// The JSON body step of a route: an empty body answers 10006 "无效的订单信息";
// text that is not one JSON document answers 10006 "无效的订单格式" and logs the
// body's length and the error offset, never the body. FALSE when refused. Any
// document is handed on: a document that is no object has no members, and the
// route's own member checks (its "guid" first) answer it.
BOOL ApiReadJsonBody(CClientAction& route, LPCWSTR cls, LPCSTR function, Json::Value& body);
