// Reads a result row back into a record, column by column in table order.
#include "database/data_manager.h"
#include "database/date_time.h"
#include "database/db_module.h"
#include "database/qv_stream.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"

namespace {
template <typename T>
T& FieldAt(void* record, int place) {
  return *reinterpret_cast<T*>(static_cast<char*>(record) + place);
}
}  // namespace

void QVGetDatas(CDBSet& set, int& index, void* record, ULONGLONG mask, const tagFILED_DEFINE* table) {
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    if (!(e->bit & mask)) continue;
    const int column = index++;
    switch (e->type) {
      case FIELD_TYPE_INT: FieldAt<int>(record, e->place) = set.GetInt(column); break;
      case FIELD_TYPE_UINT:
      case FIELD_TYPE_ID: FieldAt<UINT>(record, e->place) = set.GetUint(column); break;
      case FIELD_TYPE_INT64: FieldAt<LONGLONG>(record, e->place) = set.GetInt64(column); break;
      case FIELD_TYPE_BOOL: FieldAt<int>(record, e->place) = set.GetInt(column) ? 1 : 0; break;
      case FIELD_TYPE_STRING: set.GetString(column, FieldAt<CString>(record, e->place)); break;
      case FIELD_TYPE_DATETIME: {
        CString text;
        set.GetString(column, text);
        FieldAt<LONGLONG>(record, e->place) = QVGetGmDateTime(text);
        break;
      }
      case FIELD_TYPE_ID64: FieldAt<ULONGLONG>(record, e->place) = set.GetUint64(column); break;
      case FIELD_TYPE_FLOAT: FieldAt<float>(record, e->place) = set.GetFloat(column); break;
      case FIELD_TYPE_LONG: FieldAt<LONG>(record, e->place) = set.GetLong(column); break;
      case FIELD_TYPE_ULONG: FieldAt<ULONG>(record, e->place) = set.GetUlong(column); break;
      case FIELD_TYPE_BLOB: {
        QVDB_BLOB_FIELD& blob = FieldAt<QVDB_BLOB_FIELD>(record, e->place);
        if (blob.buffer && blob.capacity > 0) set.GetBlob(column, blob.buffer, blob.capacity);
        break;
      }
      case FIELD_TYPE_STREAM: set.GetBlob(column, FieldAt<CQVStream>(record, e->place)); break;
      default: break;
    }
  }
}

void QVGetDatas2(CDBSmartQuery& query, int& index, void* record, ULONGLONG mask,
                 const tagFILED_DEFINE* table) {
  if (query.m_pSet) QVGetDatas(*query.m_pSet, index, record, mask, table);
}

CDBConnection* QVGetDBConnection(void* info) {
  return info ? static_cast<CDBThreadInfo*>(info)->m_pConnection : nullptr;
}
