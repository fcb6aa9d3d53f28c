/*
 * Turns a column table, a bit mask and a record into pieces of SQL: column lists, inserted values,
 * assignments, conditions and ordering. The table is walked in order, so its order fixes the order
 * of the columns, and the row reader relies on that. The exported functions are mostly thin
 * wrappers that add or leave out an alias. Builders that format values collect them aside and
 * append to `sql` only at the end, so a result of -1 leaves it unchanged. What a builder returns
 * otherwise differs: some give the total length of `sql`, others just the length added.
 */
#include "database/sql_builder.h"

#include <charconv>
#include <string>

#include "database/date_time.h"
#include "database/escape.h"

namespace {

template <typename T>
void AppendNumber(std::wstring& out, T value) {
  // Large enough for any 64-bit integer, which takes at most 20 characters with its sign. The
  // digits are plain ASCII, so appending them one by one widens them correctly.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), value);
  out.append(buf, r.ptr);
}

void AppendFloat(std::wstring& out, float value) {
  // "%f" without the locale's decimal separator.
  char buf[64];
  // The largest float has 39 digits before the point; with sign, point and six decimals that is 47
  // characters, within the buffer. 0.5 is written as 0.500000.
  auto r = std::to_chars(buf, buf + sizeof(buf), static_cast<double>(value), std::chars_format::fixed, 6);
  out.append(buf, r.ptr);
}

// An entry with several bits needs all of them in the mask: bit 6 does not qualify under mask 2.
// An entry without bits is never picked.
bool Qualifies(const tagFILED_DEFINE& e, ULONGLONG mask) { return e.bit && (e.bit & mask) == e.bit; }

// The bits some entry of the table has; bits beyond them are ignored, so a
// stray bit never leaves a dangling separator.
ULONGLONG TableBits(const tagFILED_DEFINE* table) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) bits |= e->bit;
  return bits;
}

// Both names go in unquoted and unescaped, so they must be plain identifiers.
void AppendName(std::wstring& out, LPCTSTR alias, LPCTSTR name) {
  if (alias && *alias) {
    out += alias;
    out += L'.';
  }
  out += name;
}

// Depends on the numbering of the FIELD_TYPE_ constants. A new type inside this range also needs a
// case in AppendValue, whose default adds no text and would leave a gap in the statement.
bool Writable(int type) { return type >= FIELD_TYPE_INT && type <= FIELD_TYPE_ULONG; }

// The value of a column as SQL text; false when a string cannot be escaped.
bool AppendValue(std::wstring& out, const tagFILED_DEFINE& e, const void* record, CString& scratch) {
  switch (e.type) {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_BOOL: AppendNumber(out, QVFieldAt<int>(record, e.place)); return true;
    case FIELD_TYPE_UINT: AppendNumber(out, QVFieldAt<UINT>(record, e.place)); return true;
    case FIELD_TYPE_INT64: AppendNumber(out, QVFieldAt<LONGLONG>(record, e.place)); return true;
    case FIELD_TYPE_STRING: {
      if (!QVEscapeString(QVFieldAt<CString>(record, e.place), scratch)) return false;
      out += L'\'';
      // The scratch string is reused from column to column, so its text must be copied out before
      // the next one is escaped.
      out.append(static_cast<LPCTSTR>(scratch), static_cast<size_t>(scratch.GetLength()));
      out += L'\'';
      return true;
    }
    case FIELD_TYPE_DATETIME: {
      wchar_t buf[24];
      out += L'\'';
      out += QVGmDateTimeW(QVFieldAt<LONGLONG>(record, e.place), buf);
      out += L'\'';
      return true;
    }
    // Zero in an id column means no reference and is written as null, while zero in a plain UINT
    // column is written as 0.
    case FIELD_TYPE_ID: {
      UINT v = QVFieldAt<UINT>(record, e.place);
      if (v)
        AppendNumber(out, v);
      else
        out += L"null";
      return true;
    }
    case FIELD_TYPE_ID64: {
      ULONGLONG v = QVFieldAt<ULONGLONG>(record, e.place);
      if (v)
        AppendNumber(out, v);
      else
        out += L"null";
      return true;
    }
    case FIELD_TYPE_FLOAT: AppendFloat(out, QVFieldAt<float>(record, e.place)); return true;
    case FIELD_TYPE_LONG: AppendNumber(out, QVFieldAt<LONG>(record, e.place)); return true;
    case FIELD_TYPE_ULONG: AppendNumber(out, QVFieldAt<ULONG>(record, e.place)); return true;
    default: return true;
  }
}

// Conditions need this apart from AppendValue, since in SQL a comparison with null using = is
// never true; the test has to read "is null".
bool IsNullId(const tagFILED_DEFINE& e, const void* record) {
  if (e.type == FIELD_TYPE_ID) return QVFieldAt<UINT>(record, e.place) == 0;
  if (e.type == FIELD_TYPE_ID64) return QVFieldAt<ULONGLONG>(record, e.place) == 0;
  return false;
}

// Returns the length of the whole string, including what the caller had in it before.
int Commit(CString& sql, const std::wstring& text) {
  sql.Append(text.data(), static_cast<int>(text.size()));
  return sql.GetLength();
}

int SelectList(CString& sql, LPCTSTR alias, ULONGLONG mask, const tagFILED_DEFINE* table) {
  std::wstring out;
  ULONGLONG left = mask & TableBits(table);
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, left)) continue;
    // Clearing the bit tells whether more columns follow, and makes a later entry with the same
    // bit drop out. With table bits 1, 2, 4 and mask 13, `left` starts at 5; the first entry
    // leaves 4 and gets a comma, the third leaves 0 and gets a space.
    left &= ~e->bit;
    AppendName(out, alias, e->name);
    out += left ? L',' : L' ';
  }
  return Commit(sql, out);
}

int WhereFilter(CString& sql, const void* record, LPCTSTR alias, ULONGLONG where,
                const tagFILED_DEFINE* table) {
  // Refused even when only numeric columns are picked, since the check comes before the mask is
  // looked at.
  if (!QVHasEscape()) return -1;
  std::wstring out;
  CString scratch;
  // Decides between WHERE and AND, so `sql` must hold only the conditions built so far, not the
  // start of the statement. From an empty string, id 5 and name a give " WHERE (id=5) AND
  // (name='a')". If the mask picks nothing, no condition is added and the statement would apply to
  // every row.
  bool empty = sql.IsEmpty();
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, where) || !Writable(e->type)) continue;
    out += empty ? L" WHERE" : L" AND";
    empty = false;
    out += L" (";
    AppendName(out, alias, e->name);
    if (IsNullId(*e, record)) {
      out += L" is null)";
      continue;
    }
    out += L'=';
    if (!AppendValue(out, *e, record, scratch)) return -1;
    out += L')';
  }
  return Commit(sql, out);
}

int LikeFilter(CString& sql, const void* record, LPCTSTR alias, ULONGLONG mask,
               const tagFILED_DEFINE* table) {
  if (!QVHasEscape()) return -1;
  std::wstring out;
  CString scratch;
  bool empty = sql.IsEmpty();
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    // Columns of other types are passed over silently, even when the mask names them.
    if (!Qualifies(*e, mask) || e->type != FIELD_TYPE_STRING) continue;
    if (!QVEscapeString(QVFieldAt<CString>(record, e->place), scratch)) return -1;
    out += empty ? L" WHERE" : L" AND";
    empty = false;
    out += L" (";
    AppendName(out, alias, e->name);
    out += L" LIKE '%";
    out += static_cast<LPCTSTR>(scratch);
    out += L"%')";
  }
  return Commit(sql, out);
}

// Sorts by one column only, the first entry that shares any bit with the mask. Returns the length
// of the added text, or 0 when nothing matched.
int OrderBy(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* table, ULONGLONG mask, BOOL ascending) {
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!(e->bit & mask)) continue;
    std::wstring out = L" ORDER BY ";
    AppendName(out, alias, e->name);
    out += ascending ? L" ASC " : L" DESC ";
    sql += out.c_str();
    return static_cast<int>(out.size());
  }
  return 0;
}

}  // namespace

int QVMakeSelectMask(CString& sql, ULONGLONG mask, const tagFILED_DEFINE* table) {
  return SelectList(sql, nullptr, mask, table);
}

// The alias is put before each name, as in "a.id,a.name ".
int QVMakeSelectMask2(CString& sql, LPCTSTR alias, ULONGLONG mask, const tagFILED_DEFINE* table) {
  return SelectList(sql, alias, mask, table);
}

int QVMakeInsertMask(void*, CString& sql, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  if (!QVHasEscape()) return -1;
  // Reused per thread: one insert per row is the hot path of a bulk load.
  thread_local std::wstring names, values;
  thread_local CString scratch;
  // The buffers keep the text of the previous call, including one that ended early with -1, so
  // they are emptied first.
  names.clear();
  values.clear();
  ULONGLONG left = mask & TableBits(table);
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, left)) continue;
    // Cleared before the type test, so that a skipped blob no longer counts as a column still to
    // come.
    left &= ~e->bit;
    if (!Writable(e->type)) continue;
    names += e->name;
    names += left ? L',' : L' ';
    if (!AppendValue(values, *e, record, scratch)) return -1;
    values += left ? L',' : L' ';
  }
  // A blob column last in the mask leaves a separator behind.
  while (!values.empty() && values.back() == L',') values.pop_back();
  while (!names.empty() && names.back() == L',') names.pop_back();
  sql.Append(L" (", 2);
  sql.Append(names.data(), static_cast<int>(names.size()));
  sql.Append(L") VALUES(", 9);
  sql.Append(values.data(), static_cast<int>(values.size()));
  sql.Append(L") ", 2);
  // 13 is the length of the three fixed pieces, 2 + 9 + 2. For id 5 and name a the names take 8
  // characters and the values 6, so 27 is returned; this is the added length, not that of `sql`.
  return static_cast<int>(names.size() + values.size() + 13);
}

int QVMakeUpdateMask(void*, CString& sql, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  if (!QVHasEscape()) return -1;
  std::wstring out;
  CString scratch;
  ULONGLONG left = mask & TableBits(table);
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, left)) continue;
    // As in the insert, a column that cannot be written as text still gives up its bit here, and
    // is then left out of the assignments.
    left &= ~e->bit;
    if (!Writable(e->type)) continue;
    out += e->name;
    out += L'=';
    if (!AppendValue(out, *e, record, scratch)) return -1;
    out += left ? L',' : L' ';
  }
  while (!out.empty() && out.back() == L',') out.pop_back();
  // The text has no SET keyword, only assignments such as "id=5,name='a' ". If no column was
  // writable, `sql` is unchanged and its old length is returned.
  return Commit(sql, out);
}

// Can be called again on the same string, for instance with another table; the further conditions
// are joined with AND.
int QVMakeWhereFilter(CString& sql, const void* record, ULONGLONG where, const tagFILED_DEFINE* table) {
  return WhereFilter(sql, record, nullptr, where, table);
}

int QVMakeWhereFilter2(CString& sql, const void* record, LPCTSTR alias, ULONGLONG where,
                       const tagFILED_DEFINE* table) {
  return WhereFilter(sql, record, alias, where, table);
}

int QVMakeWhereLikeFilter(CString& sql, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  return LikeFilter(sql, record, nullptr, mask, table);
}

int QVMakeWhereLikeFilter2(CString& sql, const void* record, LPCTSTR alias, ULONGLONG mask,
                           const tagFILED_DEFINE* table) {
  return LikeFilter(sql, record, alias, mask, table);
}

// Each call that finds a column adds a full ORDER BY clause, so call it once per statement and
// after the conditions.
int QVOrderBy(CString& sql, const tagFILED_DEFINE* table, ULONGLONG mask, BOOL ascending) {
  return OrderBy(sql, nullptr, table, mask, ascending);
}

int QVOrderBy2(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* table, ULONGLONG mask, BOOL ascending) {
  return OrderBy(sql, alias, table, mask, ascending);
}
