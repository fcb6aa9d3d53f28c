/*
 * Writes column lists and conditions with '?' marks and adds the matching values to the statement
 * in the same pass. The three public functions walk the column table up to the entry without a
 * name and choose columns by mask and type. Marks are matched to values by position, so the order
 * of the AddValue calls has to follow the order of the marks. When a stream cannot be read, insert
 * and update return at once and leave the statement half written.
 */
#include "database/statement_builder.h"

#include <string>

#include "database/qv_stream.h"

namespace {

// An entry may carry several bits and then needs all of them: bit 6 qualifies under mask 7 but not
// under mask 4. An entry with bit 0 does not qualify at all.
bool Qualifies(const tagFILED_DEFINE& e, ULONGLONG mask) { return e.bit && (e.bit & mask) == e.bit; }

// A new value type must be numbered between these two, or the where filter leaves its column out.
bool IsValue(int type) { return type >= FIELD_TYPE_INT && type <= FIELD_TYPE_ULONG; }
bool IsBlob(int type) { return type == FIELD_TYPE_BLOB || type == FIELD_TYPE_STREAM; }

// Just the two id types take 0 as null; a plain integer of 0 is compared as a value.
bool IsNullId(const tagFILED_DEFINE& e, const void* record) {
  if (e.type == FIELD_TYPE_ID) return QVFieldAt<UINT>(record, e.place) == 0;
  if (e.type == FIELD_TYPE_ID64) return QVFieldAt<ULONGLONG>(record, e.place) == 0;
  return false;
}

// Adds the column's value; false when a stream cannot be read.
bool AddValue(CDBStatement& st, const tagFILED_DEFINE& e, const void* record) {
  switch (e.type) {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_BOOL: st.AddInt32(QVFieldAt<int>(record, e.place), &e); return true;
    case FIELD_TYPE_UINT: st.AddUint32(QVFieldAt<UINT>(record, e.place), &e); return true;
    case FIELD_TYPE_INT64: st.AddInt64(QVFieldAt<LONGLONG>(record, e.place), &e); return true;
    case FIELD_TYPE_STRING: st.AddText(QVFieldAt<CString>(record, e.place), &e); return true;
    case FIELD_TYPE_DATETIME: st.AddDateTime(QVFieldAt<LONGLONG>(record, e.place), &e); return true;
    case FIELD_TYPE_ID:
      // An id of 0 is stored as NULL, which is what the where filter's "is null" later finds.
      if (const UINT id = QVFieldAt<UINT>(record, e.place))
        st.AddUint32(id, &e);
      else
        st.AddNull(&e);
      return true;
    case FIELD_TYPE_ID64:
      if (const ULONGLONG id = QVFieldAt<ULONGLONG>(record, e.place))
        st.AddUint64(id, &e);
      else
        st.AddNull(&e);
      return true;
    case FIELD_TYPE_FLOAT: st.AddFloat(QVFieldAt<float>(record, e.place), &e); return true;
    case FIELD_TYPE_LONG: st.AddInt32(QVFieldAt<LONG>(record, e.place), &e); return true;
    case FIELD_TYPE_ULONG: st.AddUint32(QVFieldAt<ULONG>(record, e.place), &e); return true;
    case FIELD_TYPE_BLOB: {
      const QVDB_BLOB_FIELD& blob = QVFieldAt<QVDB_BLOB_FIELD>(record, e.place);
      // A negative capacity would turn into a huge size_t, so it counts as 0.
      st.AddBlob(blob.buffer, blob.capacity > 0 ? static_cast<size_t>(blob.capacity) : 0, &e);
      return true;
    }
    case FIELD_TYPE_STREAM: {
      // The stream is only read here; ReadAll leaves its content as it is.
      CQVStream& stream = const_cast<CQVStream&>(QVFieldAt<CQVStream>(record, e.place));
      if (!stream.IsFileBacked()) {
        st.AddBlob(stream.GetBuffer(), stream.GetLength(), &e);
        return true;
      }
      // A file-backed stream has to be read into memory first, the one step here that can fail.
      std::string bytes;
      if (!stream.ReadAll(bytes)) return false;
      st.AddBlob(bytes.data(), bytes.size(), &e);
      return true;
    }
    default: return true;
  }
}

}  // namespace

bool QVBindInsertMask(CDBStatement& st, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  std::wstring& text = st.Text();
  text += L" (";
  // The statement may already hold values, so commas depend on the count since this point, not on
  // the total.
  const size_t first = st.GetCount();
  std::wstring marks;
  // A bit is written once, by its first column, as the text builders do.
  ULONGLONG left = mask;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, left)) continue;
    left &= ~e->bit;
    // The bit is already used up here, so a skipped column also keeps later columns with the same
    // bit out.
    if (!IsValue(e->type) && !IsBlob(e->type)) continue;
    if (st.GetCount() > first) {
      text += L',';
      marks += L",?";
    } else {
      marks += L'?';
    }
    text += e->name;
    if (!AddValue(st, *e, record)) return false;
  }
  // Each list ends in a blank, as the text builder writes it, so a logged
  // insert reads the same whether its values are bound or written out.
  const bool any = st.GetCount() > first;
  // Columns a and b give " (a,b ) VALUES(?,? ) "; no column at all gives " () VALUES() ".
  text += any ? L" ) VALUES(" : L") VALUES(";
  text += marks;
  text += any ? L" ) " : L") ";
  return true;
}

bool QVBindUpdateMask(CDBStatement& st, const void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  std::wstring& text = st.Text();
  const size_t first = st.GetCount();
  // A bit is written once, by its first column, as the text builders do.
  ULONGLONG left = mask;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!Qualifies(*e, left)) continue;
    left &= ~e->bit;
    if (!IsValue(e->type) && !IsBlob(e->type)) continue;
    if (st.GetCount() > first) text += L',';
    text += e->name;
    text += L"=?";
    if (!AddValue(st, *e, record)) return false;
  }
  text += L' ';
  return true;
}

int QVBindWhereFilter(CDBStatement& st, const void* record, ULONGLONG where, const tagFILED_DEFINE* table,
                      bool first, LPCTSTR alias) {
  std::wstring& text = st.Text();
  int written = 0;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    // No bit is used up here, unlike in insert and update: two columns sharing a bit both get a
    // condition.
    if (!Qualifies(*e, where) || !IsValue(e->type)) continue;
    text += first && written == 0 ? L" WHERE (" : L" AND (";
    ++written;
    if (alias && *alias) {
      text += alias;
      text += L'.';
    }
    text += e->name;
    if (IsNullId(*e, record)) {
      // "column=NULL" would match no row. This form has no mark, so no value is added either: id 7
      // and parent 0 give two conditions but one value.
      text += L" is null)";
      continue;
    }
    text += L"=?)";
    // The result can be ignored, because the type test above lets no stream through.
    AddValue(st, *e, record);
  }
  return written;
}
