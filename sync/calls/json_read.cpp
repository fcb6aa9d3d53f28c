#include "sync/calls/json_read.h"

#include <limits>

#include "platform/win/codepage.h"

bool PelkJsonReadInt32(const Json::Value& value, const char* key, LONG& out) {
  const Json::Value* member = PelkJsonMember(value, key);
  // isInt also takes an integral real in range; asInt then cannot throw.
  if (!member || !member->isInt()) return false;
  out = static_cast<LONG>(member->asInt());
  return true;
}

bool PelkJsonReadText(const Json::Value& value, const char* key, CString& out) {
  const Json::Value* member = PelkJsonMember(value, key);
  if (!member || !member->isString()) return false;
  const char* begin = nullptr;
  const char* end = nullptr;
  member->getString(&begin, &end);
  out = win::FromUtf8(std::string_view(begin ? begin : "", begin ? static_cast<size_t>(end - begin) : 0))
            .c_str();
  return true;
}
