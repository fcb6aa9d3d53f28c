// Reads a result row back into a record, column by column in table order.
#include "database/connection_manager.h"
#include "database/date_time.h"
#include "database/db_module.h"
#include "database/qv_stream.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"

// Fills the record fields whose bit is in the mask, numbering result columns only for those
// entries. `index` belongs to the caller and moves on by one per picked entry, so calls for
// several tables can share it across one joined row. The select list has to name its columns in
// this same table order. With bits 1, 2 and 4, mask 5 and index 0, the first entry reads column 0,
// the third reads column 1, and index ends at 2.
void QVGetDatas(CDBSet& set, int& index, void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!(e->bit & mask)) continue;
    const int column = index++;
    switch (e->type) {
      case FIELD_TYPE_INT: QVFieldAt<int>(record, e->place) = set.GetInt(column); break;
      case FIELD_TYPE_UINT:
      case FIELD_TYPE_ID: QVFieldAt<UINT>(record, e->place) = set.GetUint(column); break;
      case FIELD_TYPE_INT64: QVFieldAt<LONGLONG>(record, e->place) = set.GetInt64(column); break;
      case FIELD_TYPE_BOOL: QVFieldAt<int>(record, e->place) = set.GetInt(column) ? 1 : 0; break;
      case FIELD_TYPE_STRING: set.GetString(column, QVFieldAt<CString>(record, e->place)); break;
      // Read as global time, to match the SQL builder, which writes this type through
      // QVGmDateTimeW.
      case FIELD_TYPE_DATETIME: QVFieldAt<LONGLONG>(record, e->place) = set.GetGlobalDateTime(column); break;
      case FIELD_TYPE_ID64: QVFieldAt<ULONGLONG>(record, e->place) = set.GetUint64(column); break;
      case FIELD_TYPE_FLOAT: QVFieldAt<float>(record, e->place) = set.GetFloat(column); break;
      case FIELD_TYPE_LONG: QVFieldAt<LONG>(record, e->place) = set.GetLong(column); break;
      case FIELD_TYPE_ULONG: QVFieldAt<ULONG>(record, e->place) = set.GetUlong(column); break;
      // A blob without a buffer is skipped, but its column number is already used up, so later
      // fields still line up.
      case FIELD_TYPE_BLOB: {
        QVDB_BLOB_FIELD& blob = QVFieldAt<QVDB_BLOB_FIELD>(record, e->place);
        if (blob.buffer && blob.capacity > 0) set.GetBlob(column, blob.buffer, blob.capacity);
        break;
      }
      case FIELD_TYPE_STREAM: set.GetBlob(column, QVFieldAt<CQVStream>(record, e->place)); break;
      default: break;
    }
  }
}

// Without a result set, both the record and `index` stay as they were.
void QVGetDatas2(CDBSmartQuery& query, int& index, void* record, ULONGLONG mask,
                 const tagFILED_DEFINE* table) {
  if (query.m_pSet) QVGetDatas(*query.m_pSet, index, record, mask, table);
}

// The connection stays owned by the thread record; callers only borrow the pointer.
CDBConnection* QVGetDBConnection(void* info) {
  return info ? static_cast<CDBThreadInfo*>(info)->m_pConnection.get() : nullptr;
}
