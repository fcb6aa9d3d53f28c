/*
 * Turns JSON values into the plain types the chat contents use, and JSON text into values and
 * back. A decoder looks a field up with Member and hands the result to one of the As functions; a
 * missing member arrives there as null and gives 0 or an empty text. JSON numbers are checked
 * against the range of the target type before they are narrowed.
 */
#include "chat/json_fields.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace ecp_json {

namespace {

const Json::Value& Null() {
  // Static, because Member returns a reference to it that must outlive the call.
  static const Json::Value kNull;
  return kNull;
}

[[noreturn]] void Fail(const char* what) { throw CECPConvertError(what); }

// atoi's reading of a text: leading blanks, a sign, digits; kept in 32 bits.
int32_t LeadingInt(const std::string& text) {
  // "12kb" gives 12, "abc" gives 0, and "9999999999" is cut to 2147483647 instead of failing.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// A number, a text or a flag as a signed 64-bit value within [lo, hi].
long double Number(const Json::Value& value, long double lo, long double hi) {
  switch (value.type()) {
    case Json::nullValue: return 0;
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    case Json::stringValue: return LeadingInt(value.asString());
    case Json::intValue: {
      long double v = static_cast<long double>(value.asInt64());
      if (v < lo || v > hi) Fail("integer out of range");
      return v;
    }
    case Json::uintValue: {
      long double v = static_cast<long double>(value.asUInt64());
      if (v > hi) Fail("integer out of range");
      return v;
    }
    case Json::realValue: {
      // Truncating first lets -0.5 pass as 0 where lo is 0. The test below is negated so that a
      // NaN, for which both comparisons are false, fails too.
      long double v = std::trunc(static_cast<long double>(value.asDouble()));
      if (!(v >= lo && v <= hi)) Fail("real out of range");
      return v;
    }
    default: Fail("not a number");
  }
}

}  // namespace

const Json::Value& Member(const Json::Value& object, const char* name) {
  if (object.isNull()) return Null();
  if (!object.isObject()) Fail("not an object");
  const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
  return found ? *found : Null();
}

std::string AsText(const Json::Value& value) {
  switch (value.type()) {
    case Json::nullValue: return std::string();
    case Json::stringValue: return value.asString();
    case Json::booleanValue: return value.asBool() ? "true" : "false";
    // Numbers are refused, not formatted: a name sent as the number 12 throws.
    default: Fail("not a text");
  }
}

int32_t AsInt(const Json::Value& value) {
  return static_cast<int32_t>(
      Number(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t AsUInt(const Json::Value& value) {
  // A text skips the range check: "-1" gives 4294967295, while the number -1 throws.
  if (value.isString()) return static_cast<uint32_t>(LeadingInt(value.asString()));
  return static_cast<uint32_t>(Number(value, 0, std::numeric_limits<uint32_t>::max()));
}

uint64_t AsUInt64(const Json::Value& value) {
  if (value.isString()) return static_cast<uint64_t>(static_cast<int64_t>(LeadingInt(value.asString())));
  // Whole values from 0 up leave here exactly, without the detour through long double, which has
  // only 53 bits of precision on some platforms.
  if (value.isUInt64()) return value.asUInt64();
  return static_cast<uint64_t>(
      Number(value, 0, static_cast<long double>(std::numeric_limits<uint64_t>::max())));
}

std::string Write(const Json::Value& value) {
  static const std::unique_ptr<Json::StreamWriterBuilder> builder = [] {
    auto b = std::make_unique<Json::StreamWriterBuilder>();
    (*b)["indentation"] = "";
    (*b)["emitUTF8"] = true;
    return b;
  }();
  std::string text = Json::writeString(*builder, value);
  text += '\n';
  return text;
}

bool Parse(const std::string& text, Json::Value& value) {
  // A reader keeps state while it parses: one per thread.
  thread_local const std::unique_ptr<Json::CharReader> reader = [] {
    Json::CharReaderBuilder b;
    return std::unique_ptr<Json::CharReader>(b.newCharReader());
  }();
  std::string errors;
  value = Json::Value();
  try {
    // An exception from the JSON library, as for nesting that is too deep, becomes false as well.
    // After false, callers should not use the value.
    return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ecp_json
