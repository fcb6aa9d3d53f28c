// Type-checked reads of reply members: a member of another type than asked for
// counts as absent, and no read can throw (jsoncpp throws when, say, a negative
// number is read as unsigned).
#pragma once

#include <json/value.h>

#include <string>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// The member when the value is an object that has it, else null.
inline const Json::Value* PelkJsonMember(const Json::Value& value, const char* key) {
  if (!value.isObject()) return nullptr;
  return value.find(key, key + std::char_traits<char>::length(key));
}

// A JSON integer that fits 32 signed bits (an integral real counts).
bool PelkJsonReadInt32(const Json::Value& value, const char* key, LONG& out);
// A JSON string converted from UTF-8.
bool PelkJsonReadText(const Json::Value& value, const char* key, CString& out);
