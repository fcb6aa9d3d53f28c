/*
 * Answers how much text or what number range a schema column can take. The first lookup parses the
 * CREATE TABLE texts into a map, taking each column's bounds from its declared type and narrowing
 * them by the record field of the same name. Later lookups only read that map. Keys are
 * lower-cased on both sides, so callers may use any case.
 */
#include "data/column_limits.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string>

#include "data/record_kinds.h"
#include "data/records/all_records.h"
#include "data/schema_statements.h"

namespace {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
  return text;
}

// MySQL's bounds of the schema's type names; TEXT holds 65535 bytes, four to a character at worst.
bool TypeLimit(const std::wstring& type, PELK_COLUMN_LIMIT& limit) {
  const std::wstring t = Lower(type);
  if (t.rfind(L"varchar(", 0) == 0) {
    limit.text = true;
    // Skips the 8 characters of "varchar(" and reads digits up to the next non-digit:
    // "varchar(32)" gives 32. A missing or zero length gives 0, and the type is then refused.
    limit.maxChars = static_cast<int>(std::wcstol(t.c_str() + 8, nullptr, 10));
    return limit.maxChars > 0;
  }
  if (t == L"text") {
    limit.text = true;
    // Integer division: 65535 / 4 gives 16383 characters.
    limit.maxChars = 65535 / 4;
    return true;
  }
  if (t == L"tinyint") {
    limit.min = SCHAR_MIN;
    limit.max = SCHAR_MAX;
    return true;
  }
  if (t == L"int" || t == L"integer") {
    limit.min = INT_MIN;
    limit.max = INT_MAX;
    return true;
  }
  if (t == L"bigint") {
    limit.min = LLONG_MIN;
    limit.max = LLONG_MAX;
    return true;
  }
  return false;
}

// Only ever tightens the range. A bigint column behind an unsigned field becomes 0 to LLONG_MAX,
// while a tinyint behind an int field keeps -128 to 127.
void NarrowByField(int type, PELK_COLUMN_LIMIT& limit) {
  switch (type) {
    case FIELD_TYPE_UINT:
    case FIELD_TYPE_ULONG:
    case FIELD_TYPE_ID:
    case FIELD_TYPE_ID64:
      if (limit.min < 0) limit.min = 0;
      break;
    case FIELD_TYPE_INT:
    case FIELD_TYPE_LONG:
    case FIELD_TYPE_BOOL:
      if (limit.min < INT_MIN) limit.min = INT_MIN;
      if (limit.max > INT_MAX) limit.max = INT_MAX;
      break;
    default: break;
  }
}

// Expands to one comparison per record kind. The match is case-sensitive, and a null result only
// means that no field narrows the table's columns.
const tagFILED_DEFINE* FieldsOf(const std::wstring& table) {
#define PELK_KIND_FIELDS(Family, Class, Table) \
  if (table == L## #Table) return Class::GetFieldDefine();
  PELK_RECORD_KINDS(PELK_KIND_FIELDS)
#undef PELK_KIND_FIELDS
  return nullptr;
}

// "table.column" → its limit, from the CREATE TABLE texts and the column tables.
std::map<std::wstring, PELK_COLUMN_LIMIT> ReadLimits() {
  std::map<std::wstring, PELK_COLUMN_LIMIT> limits;
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
    const std::wstring table = tables[i].table;
    const std::wstring create = tables[i].create;
    const size_t open = create.find(L'(');
    const size_t close = create.rfind(L')');
    if (open == std::wstring::npos || close == std::wstring::npos || close <= open) continue;
    const tagFILED_DEFINE* fields = FieldsOf(table);
    // Definitions are split at commas outside parentheses: "varchar(32)" keeps its own.
    int depth = 0;
    size_t start = open + 1;
    // The closing parenthesis ends the last definition as a comma would. "t(id int,n varchar(32))"
    // yields "id int" and "n varchar(32)". A name is read from the first character after the
    // comma, so no blank may stand there.
    for (size_t at = open + 1; at <= close; ++at) {
      const wchar_t c = create[at];
      if (c == L'(') ++depth;
      if (c == L')' && depth > 0) {
        --depth;
        continue;
      }
      if (at != close && (c != L',' || depth > 0)) continue;
      const std::wstring def = create.substr(start, at - start);
      start = at + 1;
      size_t nameEnd = def.find_first_of(L" \t");
      if (nameEnd == std::wstring::npos) continue;
      const std::wstring name = def.substr(0, nameEnd);
      const size_t typeAt = def.find_first_not_of(L" \t", nameEnd);
      if (typeAt == std::wstring::npos) continue;
      const size_t typeEnd = def.find_first_of(L" \t", typeAt);
      PELK_COLUMN_LIMIT limit;
      // Also drops table constraints: "PRIMARY KEY(id)" reads as a column PRIMARY of type
      // "KEY(id)", which has no limit.
      if (!TypeLimit(
              def.substr(typeAt, typeEnd == std::wstring::npos ? std::wstring::npos : typeEnd - typeAt),
              limit))
        continue;
      for (const tagFILED_DEFINE* f = fields; f && f->name; ++f)
        if (Lower(f->name) == Lower(name)) NarrowByField(f->type, limit);
      limits[Lower(table + L"." + name)] = limit;
    }
  }
  return limits;
}

}  // namespace

BOOL PelkColumnLimit(LPCTSTR table, LPCTSTR column, PELK_COLUMN_LIMIT& limit) {
  // Built once, on the first call; C++ makes other threads wait for that. When FALSE is returned,
  // the caller's limit is left unchanged.
  static const std::map<std::wstring, PELK_COLUMN_LIMIT> kLimits = ReadLimits();
  if (!table || !column) return FALSE;
  const auto it = kLimits.find(Lower(std::wstring(table) + L"." + column));
  if (it == kLimits.end()) return FALSE;
  limit = it->second;
  return TRUE;
}
