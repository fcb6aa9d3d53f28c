/*
 * Turns recorded requests into plain values and plain values into JSON replies. Reads that find
 * nothing usable give an empty string, the fallback or false, so each caller decides what to
 * answer. Successes pass through JsonReply and failures through ErrorReply, and both end in
 * WriteJson. ListPage builds just the object; a caller still has to add the envelope with
 * JsonReply.
 */
#include "testing/fake_cloud/demo_json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace pelk::testing::demo {

std::string FormText(const RecordedRequest& request, const std::string& name) {
  if (const FormField* field = request.Field(name)) return field->value;
  // Once fields were parsed, a missing name is simply absent; the raw body is not searched as
  // well.
  if (!request.fields.empty()) return {};
  // Some calls post "a=1&b=2" as the body itself, undecoded.
  const std::string& body = request.body;
  for (size_t at = 0; at < body.size();) {
    // For the last pair find gives npos, which min turns into the body's size; at then passes the
    // end and the loop stops.
    const size_t end = std::min(body.find('&', at), body.size());
    // Matching name and "=" at the start of a pair keeps "guid" from matching inside "sguid=x". In
    // "a=1&b=2", "b" matches at 4 and yields one character from 6, "2".
    if (body.compare(at, name.size() + 1, name + "=") == 0)
      return body.substr(at + name.size() + 1, end - at - name.size() - 1);
    at = end + 1;
  }
  return {};
}

long NumberOf(const std::string& text, long fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  // strtol reports overflow through errno but does not clear it, so an old error would make a good
  // number look bad.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Trailing text such as "12a" gives the fallback; a leading sign or blanks are accepted by
  // strtol.
  return errno == 0 && end && *end == '\0' ? value : fallback;
}

bool ParseObject(const std::string& body, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    // Valid JSON that is an array or a number also gives false, though out then holds it.
    return reader->parse(body.data(), body.data() + body.size(), &out, &errors) && out.isObject();
  } catch (const std::exception&) {
    return false;  // nesting deeper than the reader's limit
  }
}

std::string TextOf(const Json::Value& object, const char* key) {
  // Unlike operator[] on a mutable value, find adds no null member for a missing key.
  const Json::Value* member =
      object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
  return member && member->isString() ? member->asString() : std::string();
}

void MergeMembers(Json::Value& stored, const Json::Value& sent) {
  // The copy is shallow: a nested object in sent replaces the stored one whole.
  for (const std::string& key : sent.getMemberNames())
    if (key != "id") stored[key] = sent[key];
}

std::string WriteJson(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

namespace {

ScriptedReply Reply(const Json::Value& object) {
  return ScriptedReply::Ok(WriteJson(object), "application/json; charset=utf-8");
}

}  // namespace

ScriptedReply JsonReply(Json::Value object) {
  // Set last, so these win over members of the same name in object, which is the caller's copy.
  object["errCode"] = 0;
  object["errMsg"] = "ok";
  return Reply(object);
}

ScriptedReply RecordReply(const char* key, const Json::Value& record) {
  Json::Value object(Json::objectValue);
  object[key] = record;
  return JsonReply(object);
}

ScriptedReply ErrorReply(int code, const std::string& message) {
  Json::Value object(Json::objectValue);
  object["errCode"] = code;
  object["errMsg"] = message;
  return Reply(object);
}

ScriptedReply ErrorReply(int code, const std::string& message, const char* key, const Json::Value& value) {
  Json::Value object(Json::objectValue);
  object["errCode"] = code;
  object["errMsg"] = message;
  object[key] = value;
  return Reply(object);
}

Json::Value ListPage(const char* key, const std::vector<Json::Value>& all, long page, int pageSize,
                     long fromDate) {
  page = std::max(1L, page);
  const long total = static_cast<long>(all.size());
  // Checked before multiplying: a huge page number is simply past the end.
  const long first = page - 1 > total / pageSize ? total : std::min(total, (page - 1) * pageSize);
  // With 45 items and pageSize 20, page 3 covers 40 to 45 and "return" is 5; page 4 has first and
  // last at 45 and no items. pageSize must be above 0.
  const long last = std::min(total, first + pageSize);
  Json::Value items(Json::arrayValue);
  for (long i = first; i < last; ++i) items.append(all[static_cast<size_t>(i)]);
  Json::Value object(Json::objectValue);
  object["total"] = static_cast<Json::Int64>(total);
  object["pageSize"] = pageSize;
  object["page"] = static_cast<Json::Int64>(page);
  object["return"] = static_cast<Json::Int64>(last - first);
  object["fromDate"] = static_cast<Json::Int64>(fromDate);
  object[key] = items;
  return object;
}

}  // namespace pelk::testing::demo
