// The query family of Add, Get, GetCount, IsExist, Set, Delete, StartGet and
// GetNext, written once over a record kind's table and column table.
#include <cwchar>
#include <string>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "database/bound_statement.h"
#include "database/field_define.h"
#include "database/query_filter.h"
#include "database/secret_mask.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "database/statement_builder.h"
#include "foundation/framework/result_codes.h"
#include "foundation/kit/string_helpers.h"

namespace {

// OP_SELECT and OP_LIST build the same column list, but only OP_LIST goes on to add an order and a
// limit. OP_INSERT is the one operation that gets no WHERE part.
enum FAMILY_OP { OP_INSERT, OP_SELECT, OP_COUNT, OP_UPDATE, OP_DELETE, OP_LIST };

// What one operation needs beyond its record and masks. The fields limit, offset, order and
// ascending are read for OP_LIST only. If both condition and bound are given, a non-empty
// condition wins and bound is ignored.
struct FAMILY_ARGS {
  FAMILY_OP op;
  LPCTSTR condition;
  int limit;
  int offset;
  ULONGLONG order;
  int ascending;
  const CDBStatement* bound = nullptr;  // the extra condition with its values, instead of `condition`
};

// Builds the bound statement of one operation: the values of the column
// mask and the where mask are bound, the caller's condition is appended as
// the code wrote it (its values escaped by the caller). False when a value
// cannot be read.
bool BuildStatement(const RECORD_KIND& kind, const CQueryFilter& filter, const void* record,
                    const FAMILY_ARGS& args, PELK_DB_DIALECT dialect, CDBStatement& st) {
  st.Clear();
  // A reference into st itself, so the text added here and the text added by the binding helpers
  // form one string in the order of the calls.
  std::wstring& text = st.Text();
  switch (args.op) {
    case OP_INSERT:
      text = L"INSERT INTO ";
      text += kind.table;
      text += L' ';
      // Columns in insertColumns are written even if the caller did not mark them. The record's
      // own mask is not changed by this.
      return QVBindInsertMask(st, record, filter.m_ullMask | kind.insertColumns, kind.fields);
    case OP_SELECT:
    case OP_LIST: {
      CString columns(L"SELECT ");
      // The mask fixes which columns are selected, so the row has to be read back with the same
      // mask, as FamilyGet and FamilyGetNext do.
      QVMakeSelectMask(columns, filter.m_ullMask, kind.fields);
      text.assign(columns.GetString(), static_cast<size_t>(columns.GetLength()));
      text += L" FROM ";
      text += kind.table;
      text += L' ';
      break;
    }
    case OP_COUNT:
      text = L"SELECT count(*) FROM ";
      text += kind.table;
      text += L' ';
      break;
    case OP_UPDATE:
      text = L"UPDATE ";
      text += kind.table;
      text += L" SET ";
      // The SET values are bound before those of the WHERE part, matching the order of their
      // placeholders in the text.
      if (!QVBindUpdateMask(st, record, filter.m_ullMask, kind.fields)) return false;
      break;
    case OP_DELETE:
      text = L"DELETE FROM ";
      text += kind.table;
      text += L' ';
      break;
  }
  const int conditions = QVBindWhereFilter(st, record, filter.m_ullWhere, kind.fields, true);
  if (args.condition && *args.condition) {
    text += conditions ? L" AND " : L" WHERE ";
    text += args.condition;
    text += L' ';
  } else if (args.bound && !args.bound->Text().empty()) {
    // Its values follow those of the where mask, as its text follows theirs.
    text += conditions ? L" AND (" : L" WHERE (";
    // Adds the text and its values together. The parentheses hold an OR inside: a=? OR b=? after a
    // filter becomes AND (a=? OR b=?), where without them the OR would let in rows the filter
    // excludes. A plain text condition gets no parentheses, so its caller must write them.
    st.Append(*args.bound);
    st.Text() += L") ";
  }
  // Comes last because ORDER BY and the limit have to follow the WHERE part; the dialect is handed
  // on since databases write limits differently.
  if (args.op == OP_LIST) {
    CString tail;
    PelkAppendOrder(tail, nullptr, kind.fields, args.order, args.ascending, dialect);
    PelkAppendLimit(tail, args.limit, args.offset, dialect);
    text.append(tail.GetString(), static_cast<size_t>(tail.GetLength()));
  }
  return true;
}

bool IsSecretColumn(LPCTSTR name) {
  return qvdb::IsSecretName(name, wcslen(name)) || QVFindSubString(name, L"salt", FALSE);
}

// Joins two sources: string columns recognised by name, and bits the kind's own hook returns after
// looking at the record. A column of another type is masked only if the hook names it. The column
// table ends at an entry with a null name.
ULONGLONG SecretColumns(const RECORD_KIND& kind, const void* record) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* e = kind.fields; e->name; ++e)
    if (e->type == FIELD_TYPE_STRING && IsSecretColumn(e->name)) bits |= e->bit;
  if (kind.secretColumns) bits |= kind.secretColumns(record);
  return bits;
}

// The statement as it may be logged: its text and its values by column,
// secret columns' values as '***'. Values the caller wrote into the extra
// condition are masked by name.
std::wstring LogText(const RECORD_KIND& kind, const void* record, PELK_DB_DIALECT dialect,
                     const CDBStatement& st) {
  const std::wstring described = st.Describe(SecretColumns(kind, record));
  return qvdb::MaskStatement(described.c_str(), dialect == PELK_DIALECT_MYSQL);
}

// Relies on the first entry of every column table being the id, stored as a UINT. With another
// column in front, the new id would overwrite that field.
void StoreId(void* record, const RECORD_KIND& kind, UINT id) {
  QVFieldAt<UINT>(record, kind.fields[0].place) = id;
}

}  // namespace

// Uses kind, record, this and m_dialect from the method around it, so it works only where those
// names exist. The log text is built after the level test, which spares the masking work when
// debug logging is off.
#define PELK_LOG_SQL(method, st)                                            \
  do {                                                                      \
    if (PelkDataWantsLog('d'))                                              \
      __LogOutputA('d', L"CDataManager", this, method, __LINE__, L"sql=%s", \
                   LogText(kind, record, m_dialect, st).c_str());           \
  } while (0)

// On success the new id is stored in the record; on failure the record's id is left alone.
DWORD CDataManager::FamilyAdd(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCSTR method) {
  const FAMILY_ARGS args{OP_INSERT, nullptr, 0, 0, 0, 0};
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBStatement st;
  if (!BuildStatement(kind, filter, record, args, m_dialect, st)) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(method, info, QUERY_WARN, QUERY_NOT_NESTED);
  PELK_LOG_SQL(method, st);
  if (query.Execute(st) != 0) return RESULT_SQL_FAILED;
  UINT id = 0;
  query.GetInsertId(kind.table, id);
  StoreId(record, kind, id);
  return RESULT_OK;
}

// The record serves both ways: its fields give the values of the filter, then the masked columns
// are overwritten from the row. The statement therefore has to be built before the read. A nonzero
// result of Select is returned as it is, with the record's columns unread.
DWORD CDataManager::FamilyGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                              LPCSTR method, const CDBStatement* bound) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"mask=%016I64x,filter=%016I64x", filter.m_ullMask,
                       filter.m_ullWhere);
  const FAMILY_ARGS args{OP_SELECT, condition, 0, 0, 0, 0, bound};
  CDBStatement st;
  if (!BuildStatement(kind, filter, record, args, m_dialect, st)) return RESULT_INTERNAL_ERROR;
  PELK_LOG_SQL(method, st);
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(method, info, QUERY_QUIET, QUERY_NOT_NESTED);
  DWORD ret = query.Select(st);
  if (ret != 0) return ret;
  int index = 0;
  QVGetDatas(*query.m_pSet, index, record, filter.m_ullMask, kind.fields);
  return RESULT_OK;
}

DWORD CDataManager::FamilyCount(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                LPCTSTR condition, LONG& count, LPCSTR method, const CDBStatement* bound) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"mask=%016I64x,filter=%016I64x", filter.m_ullMask,
                       filter.m_ullWhere);
  const FAMILY_ARGS args{OP_COUNT, condition, 0, 0, 0, 0, bound};
  CDBStatement st;
  if (!BuildStatement(kind, filter, record, args, m_dialect, st)) return RESULT_INTERNAL_ERROR;
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(method, info, QUERY_QUIET, QUERY_NOT_NESTED);
  return query.SelectCount(st, count);
}

// Turns a count into a yes or no. A count of 3 gives RESULT_OK and 0 gives RESULT_NOT_EXIST, with
// *count set in both cases; if the query itself fails, its code is returned and *count is not
// touched.
DWORD CDataManager::FamilyExist(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                LPCTSTR condition, LONG* count, LPCSTR method) {
  LONG n = 0;
  DWORD ret = FamilyCount(kind, filter, record, condition, n, method);
  if (ret != 0) return ret;
  if (count) *count = n;
  return n == 0 ? RESULT_NOT_EXIST : RESULT_OK;
}

DWORD CDataManager::FamilySet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                              LPCSTR method) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"mask=%016I64x,filter=%016I64x", filter.m_ullMask,
                       filter.m_ullWhere);
  return FamilyChange(kind, filter, record, condition, TRUE, method);
}

DWORD CDataManager::FamilyDelete(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                 LPCTSTR condition, LPCSTR method) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"filter=%016I64x", filter.m_ullWhere);
  return FamilyChange(kind, filter, record, condition, FALSE, method);
}

// Shared by FamilySet and FamilyDelete, so both refuse a call with neither a filter nor a
// condition. For a delete the column mask is not used.
DWORD CDataManager::FamilyChange(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                 LPCTSTR condition, BOOL update, LPCSTR method) {
  // Without a row selection the statement would change every row.
  if (filter.m_ullWhere == 0 && !(condition && *condition)) {
    __LogOutputA('e', L"CDataManager", this, method, __LINE__, L"refused: no row selected");
    return RESULT_INVALID_PARAM;
  }
  const FAMILY_ARGS args{update ? OP_UPDATE : OP_DELETE, condition, 0, 0, 0, 0};
  CDBStatement st;
  if (!BuildStatement(kind, filter, record, args, m_dialect, st)) return RESULT_INTERNAL_ERROR;
  PELK_LOG_SQL(method, st);
  return RunStatement(st, kMustChange, method);
}

// Returns null if the statement cannot be built. The record's mask must stay the same until the
// last FamilyGetNext, because the columns are chosen here and read there.
CDBSmartQuery* CDataManager::FamilyStartGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                            int limit, int offset, LPCTSTR condition, ULONGLONG order,
                                            int ascending, LPCSTR method, const CDBStatement* bound) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"filter=%016I64x,limit=%d,offset=%d", filter.m_ullWhere, limit,
                       offset);
  const FAMILY_ARGS args{OP_LIST, condition, limit, offset, order, ascending, bound};
  CDBStatement st;
  if (!BuildStatement(kind, filter, record, args, m_dialect, st)) return nullptr;
  PELK_LOG_SQL(method, st);
  return OpenCursor(st, method);
}

int CDataManager::FamilyGetNext(const RECORD_KIND& kind, CDBSmartQuery* query, CQueryFilter& filter,
                                void* record, LPCSTR method) {
  PELK_DATA_METHOD_LOG(log, 'd', method, L"");
  // A null query reads as an empty list, so the result of a failed start can go straight into a
  // loop that runs until 0.
  if (!query || !query->m_pSet || !query->HasData()) return 0;
  int index = 0;
  // Columns are taken by position from 0. If id and a name were selected but only the name is
  // marked now, the name would be read from the id's column.
  QVGetDatas(*query->m_pSet, index, record, filter.m_ullMask, kind.fields);
  // Moves on after reading, since the cursor already stands on an unread row when this is called.
  // Moving first would skip the first row.
  query->MoveNext();
  return 1;
}
