/*
 * Looks fields up by name and turns them into typed outputs, and writes typed values back as JSON.
 * Member finds the field, ToInt64 brings numbers, booleans and texts to one signed 64-bit value,
 * and ReadInt, ReadUint and ReadTimestamp fit that to the output; strings and times have readers
 * of their own. The SetMask forms send the result through Mark, so one mask can gather which of
 * many fields were read. No state is kept between calls.
 */
#include "foundation/helpers/json_fields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"

namespace {

// Null stands for a missing field to the readers; the object test comes first because JsonCpp's
// find does not accept arrays or scalars.
const Json::Value* Member(const Json::Value& value, LPCSTR name) {
  if (!name || !value.isObject()) return nullptr;
  return value.find(name, name + std::char_traits<char>::length(name));
}

// The member as a signed 64-bit number; false when it is not one or does not fit.
bool ToInt64(const Json::Value& v, INT64* out) {
  switch (v.type()) {
    case Json::nullValue: *out = 0; return true;
    case Json::intValue: *out = v.asInt64(); return true;
    case Json::uintValue:
      // 9223372036854775808, one past the largest INT64, is refused here instead of turning
      // negative in the cast.
      if (v.asUInt64() > static_cast<UINT64>(std::numeric_limits<INT64>::max())) return false;
      *out = static_cast<INT64>(v.asUInt64());
      return true;
    case Json::realValue: {
      // Fractions are cut toward zero: 2.9 gives 2 and -0.5 gives 0.
      double d = std::trunc(v.asDouble());
      // Both bounds are powers of two that a double holds exactly, and the upper one is excluded
      // because it is one past the INT64 range. Written as a negation, the test also refuses NaN.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
      *out = static_cast<INT64>(d);
      return true;
    }
    case Json::booleanValue: *out = v.asBool() ? 1 : 0; return true;
    case Json::stringValue: {
      // Leading decimal number as atoi reads it; one too large is not read.
      const char* s = v.asCString();
      // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
      // otherwise be taken for this call's.
      errno = 0;
      char* end = nullptr;
      // "12abc" gives 12; "abc" leaves end at s and counts as a read 0.
      long long n = std::strtoll(s, &end, 10);
      if (errno == ERANGE) return false;
      *out = end == s ? 0 : n;
      return true;
    }
    default: return false;
  }
}

int ReadInt(const Json::Value& value, LPCSTR name, int& out) {
  const Json::Value* m = Member(value, name);
  INT64 n;
  if (!m || !ToInt64(*m, &n)) return 0;
  // 2147483648 is refused rather than wrapped to a negative int.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return 0;
  out = static_cast<int>(n);
  return 1;
}

int ReadUint(const Json::Value& value, LPCSTR name, DWORD& out) {
  const Json::Value* m = Member(value, name);
  if (!m) return 0;
  if (m->type() == Json::uintValue) {
    if (m->asUInt64() > 0xFFFFFFFFull) return 0;
    out = static_cast<DWORD>(m->asUInt64());
    return 1;
  }
  INT64 n;
  // 4294967295 is the largest value taken and -1 is refused, but -0.5 has already been cut to 0
  // and is read.
  if (!ToInt64(*m, &n) || n < 0 || n > 0xFFFFFFFFll) return 0;
  out = static_cast<DWORD>(n);
  return 1;
}

int ReadTimestamp(const Json::Value& value, LPCSTR name, INT64& out) {
  const Json::Value* m = Member(value, name);
  INT64 n;
  if (!m || !ToInt64(*m, &n)) return 0;
  out = n;
  return 1;
}

int ReadString(const Json::Value* m, CString& out, UINT codePage, BOOL nonEmpty) {
  if (!m || !m->isString()) return 0;
  const char* begin = nullptr;
  const char* end = nullptr;
  m->getString(&begin, &end);
  out = win::FromCodePage(std::string_view(begin ? begin : "", static_cast<size_t>(end - begin)), codePage)
            .c_str();
  return nonEmpty && out.IsEmpty() ? 0 : 1;
}

int ReadTime(const Json::Value& value, LPCSTR name, __time64_t& out, BOOL utc) {
  const Json::Value* m = Member(value, name);
  if (!m || !m->isString()) return 0;
  out = PELKStrToTimeA(m->asCString(), utc);
  // A string that is no valid time still counts as read.
  return 1;
}

int Mark(int read, ULONGLONG& mask, ULONGLONG bit) {
  if (read) mask |= bit;
  return read;
}

}  // namespace

int JsonGetString(const Json::Value& value, LPCSTR name, CString& out, UINT codePage, BOOL nonEmpty) {
  return ReadString(Member(value, name), out, codePage, nonEmpty);
}

int JsonGetString(const Json::Value& value, int index, CString& out, UINT codePage, BOOL nonEmpty) {
  // The sign is tested before the cast, which would turn -1 into a huge index; an array of 3 takes
  // 0 to 2.
  if (index < 0 || !value.isArray() || static_cast<Json::ArrayIndex>(index) >= value.size()) return 0;
  return ReadString(&value[static_cast<Json::ArrayIndex>(index)], out, codePage, nonEmpty);
}

int JsonGetInt(const Json::Value& v, LPCSTR n, int& out) { return ReadInt(v, n, out); }
// Goes through ReadInt, so a number 5 arrives as 5 and not as 1.
int JsonGetBool(const Json::Value& v, LPCSTR n, int& out) { return ReadInt(v, n, out); }
int JsonGetLong(const Json::Value& v, LPCSTR n, int& out) { return ReadInt(v, n, out); }
int JsonGetTid(const Json::Value& v, LPCSTR n, DWORD& out) { return ReadUint(v, n, out); }
int JsonGetUint(const Json::Value& v, LPCSTR n, DWORD& out) { return ReadUint(v, n, out); }
int JsonGetUlong(const Json::Value& v, LPCSTR n, DWORD& out) { return ReadUint(v, n, out); }
int JsonGetTime(const Json::Value& v, LPCSTR n, __time64_t& out, BOOL utc) {
  return ReadTime(v, n, out, utc);
}
int JsonGetTimestamp(const Json::Value& v, LPCSTR n, INT64& out) { return ReadTimestamp(v, n, out); }
int JsonGetInt64(const Json::Value& v, LPCSTR n, INT64& out) { return ReadTimestamp(v, n, out); }

int JsonGetStringSetMask(const Json::Value& v, LPCSTR n, CString& out, UINT codePage, BOOL nonEmpty,
                         ULONGLONG& mask, ULONGLONG bit) {
  Mark(JsonGetString(v, n, out, codePage, nonEmpty), mask, bit);
  return 0;  // callers look at the mask and the output only
}
int JsonGetIntSetMask(const Json::Value& v, LPCSTR n, int& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadInt(v, n, out), mask, bit);
}
int JsonGetBoolSetMask(const Json::Value& v, LPCSTR n, int& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadInt(v, n, out), mask, bit);
}
int JsonGetLongSetMask(const Json::Value& v, LPCSTR n, int& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadInt(v, n, out), mask, bit);
}
int JsonGetTidSetMask(const Json::Value& v, LPCSTR n, DWORD& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadUint(v, n, out), mask, bit);
}
int JsonGetUintSetMask(const Json::Value& v, LPCSTR n, DWORD& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadUint(v, n, out), mask, bit);
}
int JsonGetUlongSetMask(const Json::Value& v, LPCSTR n, DWORD& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadUint(v, n, out), mask, bit);
}
int JsonGetTimeSetMask(const Json::Value& v, LPCSTR n, __time64_t& out, BOOL utc, ULONGLONG& mask,
                       ULONGLONG bit) {
  return Mark(ReadTime(v, n, out, utc), mask, bit);
}
int JsonGetTimestampSetMask(const Json::Value& v, LPCSTR n, INT64& out, ULONGLONG& mask, ULONGLONG bit) {
  return Mark(ReadTimestamp(v, n, out), mask, bit);
}

void PelkSetJsonValue(Json::Value& value, LPCSTR name, LPCTSTR text, UINT codePage) {
  if (!name) return;
  // Null text is stored as an empty string, not as JSON null.
  value[name] = win::ToCodePage(text ? text : L"", codePage);
}

void PelkSetJsonValue(Json::Value& value, LPCSTR name, int number) {
  if (name) value[name] = Json::Int64(number);
}

void PelkSetJsonValue(Json::Value& value, LPCSTR name, UINT number) {
  // Stored as unsigned, so 4294967295 stays positive and ReadUint takes it through its uintValue
  // branch.
  if (name) value[name] = Json::UInt64(number);
}

void PelkSetJsonBoolValue(Json::Value& value, LPCSTR name, int number) {
  PelkSetJsonValue(value, name, number);
}

// JsonGetTime needs the same utc flag to read the same moment back.
void PelkSetJsonDateTimeValue(Json::Value& value, LPCSTR name, __time64_t time, UINT codePage, BOOL utc) {
  CString text;
  PELKFormatDateTime(time, L"%Y-%m-%d %H:%M:%S", text, utc);
  PelkSetJsonValue(value, name, text, codePage);
}
