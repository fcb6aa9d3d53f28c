// The demo shop's side of the cloud's wire format: reading a request's form
// fields, query and JSON body, and writing the JSON replies (the envelope with
// "errCode" and "errMsg", and the list pages the sync library reads page by page).
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "testing/fake_cloud/recorded_request.h"
#include "testing/fake_cloud/scripted_reply.h"

namespace pelk::testing::demo {

// A form field ("" when absent): of a multipart form, or of a body "a=1&b=2" posted as it is.
std::string FormText(const RecordedRequest& request, const std::string& name);
// Decimal text as a number; fallback for anything else.
long NumberOf(const std::string& text, long fallback = 0);
// The body as a JSON object; false for anything else.
bool ParseObject(const std::string& body, Json::Value& out);
// A member as text ("" when absent or not a string).
std::string TextOf(const Json::Value& object, const char* key);

// Copies every member of sent but "id" (the cloud's own) into stored.
void MergeMembers(Json::Value& stored, const Json::Value& sent);

// Compact UTF-8 JSON text (Chinese unescaped).
std::string WriteJson(const Json::Value& value);
// A success reply: the members of object with "errCode" 0 and "errMsg" "ok".
ScriptedReply JsonReply(Json::Value object = Json::Value(Json::objectValue));
// A success reply carrying one record under key ("station", "cashier", ...).
ScriptedReply RecordReply(const char* key, const Json::Value& record);
// The cloud's answer to a failed call: {"errCode":code,"errMsg":message}.
ScriptedReply ErrorReply(int code, const std::string& message);
// The same carrying one more member (the member's balance, a card's state) beside the error.
ScriptedReply ErrorReply(int code, const std::string& message, const char* key, const Json::Value& value);

// One page of a list: items [(page-1)*pageSize, page*pageSize) of all under
// key, with "total", "pageSize", "page", "return" and "fromDate" (the mark the
// client keeps for its next "fromdate"). A page past the end carries none.
Json::Value ListPage(const char* key, const std::vector<Json::Value>& all, long page, int pageSize,
                     long fromDate);

}  // namespace pelk::testing::demo
