// Text members of the routes' JSON replies, always in UTF-8.
#pragma once

#include <json/value.h>

#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "platform/win/cstring.h"

inline void ApiSetText(Json::Value& v, const char* name, const CString& text) {
  PelkSetJsonValue(v, name, text, CP_UTF8);
}
