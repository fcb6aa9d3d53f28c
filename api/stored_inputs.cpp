/*
 * Checks request values against the database columns they are headed for, before the route runs.
 * ApiCheckStoredInputs asks the route for its inputs, merges the limits of each input's columns
 * and then tests either the members of the JSON body or the form parameters. The first value that
 * does not fit is refused by its member name and ends the check.
 */
#include "api/stored_inputs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <string>

#include <json/value.h>

#include "api/api_log.h"
#include "api/client_action.h"
#include "api/json_body.h"
#include "api/order_steps.h"
#include "platform/win/codepage.h"

BOOL ApiStoredInputLimit(const API_STORED_INPUT& input, PELK_COLUMN_LIMIT& limit) {
  bool first = true;
  // Null ends a short list; an input that uses all four slots ends with the array.
  for (LPCWSTR column : input.columns) {
    if (!column) break;
    const wchar_t* dot = std::wcschr(column, L'.');
    PELK_COLUMN_LIMIT one;
    if (!dot || !PelkColumnLimit(std::wstring(column, dot).c_str(), dot + 1, one)) return FALSE;
    if (first) {
      limit = one;
      first = false;
      continue;
    }
    // Ranges are intersected: 0 to 100 with 1 to 50 leaves 1 to 50. The columns of one input must
    // be of one kind, all text or all numbers, because the first sets the kind.
    if (one.text) {
      limit.maxChars = std::min(limit.maxChars, one.maxChars);
    } else {
      limit.min = std::max(limit.min, one.min);
      limit.max = std::min(limit.max, one.max);
    }
  }
  return first ? FALSE : TRUE;
}

namespace {

bool TextFits(const std::wstring& text, const PELK_COLUMN_LIMIT& limit) {
  // Counts wide characters, not UTF-8 bytes: 王五 counts as 2 although it takes 6 bytes.
  return text.size() <= static_cast<size_t>(limit.maxChars);
}

bool NumberFits(LONGLONG n, const PELK_COLUMN_LIMIT& limit) { return n >= limit.min && n <= limit.max; }

bool JsonFits(const Json::Value& value, const PELK_COLUMN_LIMIT& limit) {
  if (limit.text) return !value.isString() || TextFits(win::FromUtf8(value.asString()), limit);
  if (value.isBool() || !value.isNumeric()) return true;
  if (value.isInt64()) return NumberFits(value.asInt64(), limit);
  if (value.isUInt64()) return false;  // above every signed bound
  // Fractions and numbers beyond 64 bits end up here. For a range of 0 to 10, 2.5 passes and 1e30
  // fails.
  const double d = value.asDouble();
  return d >= static_cast<double>(limit.min) && d <= static_cast<double>(limit.max);
}

// Every value at path (segments split at '.', "name[]" stepping into each element) fits.
bool PathFits(const Json::Value& at, const char* path, const PELK_COLUMN_LIMIT& limit) {
  // For "products[].count" the first call takes the array "products" and calls itself on each
  // element with "count". With a maximum of 99, counts of 2 and 100 fail at the second element. An
  // absent member or one of another shape passes.
  if (!at.isObject()) return true;
  const char* dot = std::strchr(path, '.');
  std::string name = dot ? std::string(path, dot) : std::string(path);
  const bool each = name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0;
  if (each) name.resize(name.size() - 2);
  const Json::Value* member = at.find(name.data(), name.data() + name.size());
  if (!member) return true;
  if (!each) return dot ? PathFits(*member, dot + 1, limit) : JsonFits(*member, limit);
  if (!member->isArray()) return true;
  for (const Json::Value& element : *member)
    if (!(dot ? PathFits(element, dot + 1, limit) : JsonFits(element, limit))) return false;
  return true;
}

bool ParamFits(const CClientAction& route, const char* name, const PELK_COLUMN_LIMIT& limit) {
  CString value;
  if (!route.GetParam(win::FromUtf8(name).c_str(), value)) return true;
  if (limit.text) return TextFits(value.GetString(), limit);
  // Read as the route reads it (a sign and the leading digits), without its clamp.
  errno = 0;
  // Text without leading digits reads as 0 and "12abc" as 12. errno is cleared first because
  // wcstoll sets it on overflow but does not reset it on success.
  const long long n = std::wcstoll(value.GetString(), nullptr, 10);
  return errno != ERANGE && NumberFits(n, limit);
}

// The member's own name, for the refusal.
std::string MemberName(const char* path) {
  // "products[].count" gives "count", and a path ending in "tags[]" gives "tags".
  const char* dot = std::strrchr(path, '.');
  std::string name = dot ? dot + 1 : path;
  if (name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0) name.resize(name.size() - 2);
  return name;
}

}  // namespace

API_STORED_INPUTS ApiFormInputs(std::initializer_list<API_STORED_INPUT> inputs) {
  return API_STORED_INPUTS{false, std::vector<API_STORED_INPUT>(inputs)};
}

API_STORED_INPUTS ApiJsonInputs(std::initializer_list<std::vector<API_STORED_INPUT>> lists) {
  API_STORED_INPUTS out{true, {}};
  for (const auto& list : lists) out.inputs.insert(out.inputs.end(), list.begin(), list.end());
  return out;
}

BOOL ApiCheckStoredInputs(CClientAction& route) {
  const API_STORED_INPUTS stored = route.StoredInputs();
  if (stored.inputs.empty()) return TRUE;
  Json::Value body;
  long long errorOffset = -1;
  if (stored.jsonBody && !ApiParseJson(route.GetContent(), body, errorOffset)) return TRUE;
  for (const API_STORED_INPUT& input : stored.inputs) {
    PELK_COLUMN_LIMIT limit;
    // Unknown columns are a slip in the route's own list, so the client is not refused for it: the
    // input is logged and passed over.
    if (!ApiStoredInputLimit(input, limit)) {
      PELK_API_LOG_STATIC('e', L"CClientAction", "ApiCheckStoredInputs", L"no column limit for %s",
                          win::FromUtf8(input.path).c_str());
      continue;
    }
    const bool fits =
        stored.jsonBody ? PathFits(body, input.path, limit) : ParamFits(route, input.path, limit);
    if (!fits) {
      apiorder::RefuseMember(route, MemberName(input.path).c_str());
      return FALSE;
    }
  }
  return TRUE;
}
