/*
 * Builds a statement as wide text plus a list of typed values, and renders both for the log. Each
 * Add method takes its slot from Next, which reuses slots left by earlier statements, and then
 * fills in the member its kind uses. The Add calls must follow the order of the placeholders in
 * the text, because nothing here matches the two up.
 */
#include "database/bound_statement.h"

#include <charconv>

#include "database/date_time.h"
#include "database/field_define.h"
#include "platform/win/codepage.h"

namespace {

// Mostly ASCII: copied straight into the kept buffer, the rest through the platform's codec.
void AssignUtf8(std::string& out, const wchar_t* text, size_t length) {
  const std::wstring_view view(text, length);
  if (!win::AssignAscii(out, view)) out = win::ToUtf8(view);
}

// Doubles inner quotes, so O'Brien reads 'O''Brien' in the log.
void AppendQuoted(std::wstring& out, const std::string& utf8) {
  out += L'\'';
  const std::wstring wide = win::FromUtf8(utf8);
  for (wchar_t c : wide) {
    if (c == L'\'') out += L'\'';
    out += c;
  }
  out += L'\'';
}

}  // namespace

void CDBStatement::Clear() {
  m_text.clear();
  m_count = 0;
}

// The reference points at one shared member, so the next call overwrites what an earlier one
// returned.
const std::string& CDBStatement::Utf8Text() const {
  AssignUtf8(m_utf8, m_text.data(), m_text.size());
  return m_utf8;
}

// Slots past m_count survive Clear, so a reused one still holds an old value and its members are
// all reset. The reference holds only until the next call, as emplace_back may move the vector.
QVDB_VALUE& CDBStatement::Next(QVDB_VALUE::Kind kind, const tagFILED_DEFINE* field) {
  if (m_count == m_values.size()) m_values.emplace_back();
  QVDB_VALUE& v = m_values[m_count++];
  v.kind = kind;
  v.field = field;
  v.integer = 0;
  v.real = 0;
  v.bytes.clear();
  return v;
}

void CDBStatement::AddNull(const tagFILED_DEFINE* field) { Next(QVDB_VALUE::kNull, field); }
void CDBStatement::AddInt32(int value, const tagFILED_DEFINE* field) {
  Next(QVDB_VALUE::kInt32, field).integer = value;
}
void CDBStatement::AddUint32(UINT value, const tagFILED_DEFINE* field) {
  Next(QVDB_VALUE::kUint32, field).integer = value;
}
void CDBStatement::AddInt64(LONGLONG value, const tagFILED_DEFINE* field) {
  Next(QVDB_VALUE::kInt64, field).integer = value;
}
// Values from 2^63 up are stored as negative numbers, and Describe casts them back.
void CDBStatement::AddUint64(ULONGLONG value, const tagFILED_DEFINE* field) {
  Next(QVDB_VALUE::kUint64, field).integer = static_cast<LONGLONG>(value);
}

void CDBStatement::AddFloat(float value, const tagFILED_DEFINE* field) {
  // The text builders write "%f"; the value stored must be that one.
  char buf[64];
  // 0.1f widens to about 0.1000000015, prints as "0.100000" and reads back as 0.1. Both
  // conversions ignore the locale, so the decimal point stays a point.
  auto r = std::to_chars(buf, buf + sizeof(buf), static_cast<double>(value), std::chars_format::fixed, 6);
  double rounded = 0;
  std::from_chars(buf, r.ptr, rounded);
  Next(QVDB_VALUE::kFloat, field).real = rounded;
}

// Null text or a length of 0 or less binds an empty string; SQL null takes AddNull.
void CDBStatement::AddText(LPCTSTR text, int length, const tagFILED_DEFINE* field) {
  QVDB_VALUE& v = Next(QVDB_VALUE::kText, field);
  if (text && length > 0) AssignUtf8(v.bytes, text, static_cast<size_t>(length));
}

void CDBStatement::AddDateTime(LONGLONG time, const tagFILED_DEFINE* field) {
  Next(QVDB_VALUE::kDateTime, field).integer = time;
}

void CDBStatement::AddBlob(const void* data, size_t length, const tagFILED_DEFINE* field) {
  QVDB_VALUE& v = Next(QVDB_VALUE::kBlob, field);
  if (data && length) v.bytes.assign(static_cast<const char*>(data), length);
}

void CDBStatement::Append(const CDBStatement& other) {
  m_text += other.m_text;
  for (size_t i = 0; i < other.m_count; ++i) {
    const QVDB_VALUE& from = other.m_values[i];
    QVDB_VALUE& v = Next(from.kind, from.field);
    v.integer = from.integer;
    v.real = from.real;
    v.bytes = from.bytes;
  }
}

const char* QVBoundDateTime(const QVDB_VALUE& value, char* buffer) {
  QVGmDateTimeA(value.integer, buffer);
  buffer[19] = '\0';
  return buffer;
}

std::wstring CDBStatement::Describe(ULONGLONG secret) const {
  std::wstring out = m_text;
  if (!m_count) return out;
  out += L" -- ";
  for (size_t i = 0; i < m_count; ++i) {
    const QVDB_VALUE& v = m_values[i];
    if (i) out += L',';
    if (v.field && v.field->name) {
      out += v.field->name;
      out += L'=';
    }
    // Tested before the kind, so a secret column hides even that it is null. A value without a
    // field matches no secret bit and is written out.
    if (v.field && (v.field->bit & secret)) {
      out += L"'***'";
      continue;
    }
    switch (v.kind) {
      case QVDB_VALUE::kNull: out += L"null"; break;
      case QVDB_VALUE::kUint64: out += std::to_wstring(static_cast<ULONGLONG>(v.integer)); break;
      case QVDB_VALUE::kFloat: out += std::to_wstring(v.real); break;
      case QVDB_VALUE::kText: AppendQuoted(out, v.bytes); break;
      case QVDB_VALUE::kDateTime: {
        char buf[24];
        AppendQuoted(out, QVBoundDateTime(v, buf));
        break;
      }
      case QVDB_VALUE::kBlob: out += L"<" + std::to_wstring(v.bytes.size()) + L" bytes>"; break;
      default: out += std::to_wstring(v.integer); break;
    }
  }
  return out;
}
