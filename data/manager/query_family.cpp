// The query family of Add, Get, GetCount, IsExist, Set, Delete, StartGet and
// GetNext, written once over a record kind's table and column table.
#include <cwchar>
#include <utility>
#include <vector>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "database/field_define.h"
#include "database/query_filter.h"
#include "database/secret_mask.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"
#include "foundation/kit/string_helpers.h"

namespace {

enum FAMILY_OP { OP_INSERT, OP_SELECT, OP_COUNT, OP_UPDATE, OP_DELETE, OP_LIST };

struct FAMILY_ARGS {
  FAMILY_OP op;
  LPCTSTR condition;
  int limit;
  int offset;
  ULONGLONG order;
  int ascending;
};

// Builds the statement of one operation; false when a value cannot be
// escaped (no back end active), so nothing unescaped is ever run.
bool BuildStatement(const RECORD_KIND& kind, const CQueryFilter& filter, const void* record,
                    const FAMILY_ARGS& args, PELK_DB_DIALECT dialect, CString& sql) {
  sql.Empty();
  switch (args.op) {
    case OP_INSERT:
      sql.Format(L"INSERT INTO %s ", kind.table);
      return QVMakeInsertMask(nullptr, sql, record, filter.m_ullMask | kind.insertColumns, kind.fields) >= 0;
    case OP_SELECT:
    case OP_LIST:
      sql = L"SELECT ";
      QVMakeSelectMask(sql, filter.m_ullMask, kind.fields);
      sql.AppendFormat(L" FROM %s ", kind.table);
      break;
    case OP_COUNT: sql.Format(L"SELECT count(*) FROM %s ", kind.table); break;
    case OP_UPDATE:
      sql.Format(L"UPDATE %s SET ", kind.table);
      if (QVMakeUpdateMask(nullptr, sql, record, filter.m_ullMask, kind.fields) < 0) return false;
      break;
    case OP_DELETE: sql.Format(L"DELETE FROM %s ", kind.table); break;
  }
  // The WHERE builder starts with " WHERE" only on an empty text.
  CString where;
  if (QVMakeWhereFilter(where, record, filter.m_ullWhere, kind.fields) < 0) return false;
  sql += where;
  if (args.condition && *args.condition)
    sql.AppendFormat(where.IsEmpty() ? L" WHERE %s " : L" AND %s ", args.condition);
  if (args.op == OP_LIST) {
    QVOrderBy(sql, kind.fields, args.order, args.ascending);
    PelkAppendLimit(sql, args.limit, args.offset, dialect);
  }
  return true;
}

bool IsSecretColumn(LPCTSTR name) {
  return qvdb::IsSecretName(name, wcslen(name)) || QVFindSubString(name, L"salt", FALSE);
}

ULONGLONG SecretColumns(const RECORD_KIND& kind, const void* record) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* e = kind.fields; e->name; ++e)
    if (e->type == FIELD_TYPE_STRING && IsSecretColumn(e->name)) bits |= e->bit;
  if (kind.secretColumns) bits |= kind.secretColumns(record);
  return bits;
}

CString& StringField(void* record, const tagFILED_DEFINE& e) { return QVFieldAt<CString>(record, e.place); }

// The statement as it may be logged: the values of secret columns are
// rebuilt as "***" (the record is restored before returning).
CString LogText(const RECORD_KIND& kind, const CQueryFilter& filter, void* record, const FAMILY_ARGS& args,
                PELK_DB_DIALECT dialect, const CString& sql) {
  const ULONGLONG secret = SecretColumns(kind, record) & (filter.m_ullMask | filter.m_ullWhere);
  CString text;
  if (secret) {
    std::vector<std::pair<CString*, CString>> saved;
    for (const tagFILED_DEFINE* e = kind.fields; e->name; ++e) {
      if (!(e->bit & secret)) continue;
      CString& field = StringField(record, *e);
      saved.emplace_back(&field, std::move(field));
      field = L"***";
    }
    BuildStatement(kind, filter, record, args, dialect, text);
    for (auto& [field, value] : saved) *field = std::move(value);
  } else {
    text = sql;
  }
  // Values the caller wrote into the extra condition are masked by name.
  const std::wstring masked = qvdb::MaskStatement(text, dialect == PELK_DIALECT_MYSQL);
  return CString(masked.c_str());
}

void StoreId(void* record, const RECORD_KIND& kind, UINT id) {
  QVFieldAt<UINT>(record, kind.fields[0].place) = id;
}

}  // namespace

#define PELK_LOG_SQL(method, args)                                                   \
  do {                                                                               \
    if (PelkDataWantsLog('d'))                                                       \
      __LogOutputA('d', L"CDataManager", this, method, __LINE__, L"sql=%s",          \
                   LogText(kind, filter, record, args, m_dialect, sql).GetString()); \
  } while (0)

DWORD CDataManager::FamilyAdd(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCSTR method) {
  const FAMILY_ARGS args{OP_INSERT, nullptr, 0, 0, 0, 0};
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CString sql;
  if (!BuildStatement(kind, filter, record, args, m_dialect, sql)) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(CString(method), info, QUERY_WARN, QUERY_NOT_NESTED);
  PELK_LOG_SQL(method, args);
  if (query.Execute(sql) != 0) return RESULT_SQL_FAILED;
  UINT id = 0;
  query.GetInsertId(kind.table, id);
  StoreId(record, kind, id);
  return RESULT_OK;
}

DWORD CDataManager::FamilyGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record, LPCTSTR condition,
                              LPCSTR method) {
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"mask=%016I64x,filter=%016I64x",
                 filter.m_ullMask, filter.m_ullWhere);
  const FAMILY_ARGS args{OP_SELECT, condition, 0, 0, 0, 0};
  CString sql;
  if (!BuildStatement(kind, filter, record, args, m_dialect, sql)) return RESULT_INTERNAL_ERROR;
  PELK_LOG_SQL(method, args);
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(CString(method), info, QUERY_QUIET, QUERY_NOT_NESTED);
  DWORD ret = query.Select(sql);
  if (ret != 0) return ret;
  int index = 0;
  QVGetDatas(*query.m_pSet, index, record, filter.m_ullMask, kind.fields);
  return RESULT_OK;
}

DWORD CDataManager::FamilyCount(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                LPCTSTR condition, LONG& count, LPCSTR method) {
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"mask=%016I64x,filter=%016I64x",
                 filter.m_ullMask, filter.m_ullWhere);
  const FAMILY_ARGS args{OP_COUNT, condition, 0, 0, 0, 0};
  CString sql;
  if (!BuildStatement(kind, filter, record, args, m_dialect, sql)) return RESULT_INTERNAL_ERROR;
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(CString(method), info, QUERY_QUIET, QUERY_NOT_NESTED);
  return query.SelectCount(sql, count);
}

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
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"mask=%016I64x,filter=%016I64x",
                 filter.m_ullMask, filter.m_ullWhere);
  return FamilyChange(kind, filter, record, condition, TRUE, method);
}

DWORD CDataManager::FamilyDelete(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                 LPCTSTR condition, LPCSTR method) {
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"filter=%016I64x", filter.m_ullWhere);
  return FamilyChange(kind, filter, record, condition, FALSE, method);
}

DWORD CDataManager::FamilyChange(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                 LPCTSTR condition, BOOL update, LPCSTR method) {
  // Without a row selection the statement would change every row.
  if (filter.m_ullWhere == 0 && !(condition && *condition)) {
    __LogOutputA('e', L"CDataManager", this, method, __LINE__, L"refused: no row selected");
    return RESULT_INVALID_PARAM;
  }
  const FAMILY_ARGS args{update ? OP_UPDATE : OP_DELETE, condition, 0, 0, 0, 0};
  CString sql;
  if (!BuildStatement(kind, filter, record, args, m_dialect, sql)) return RESULT_INTERNAL_ERROR;
  PELK_LOG_SQL(method, args);
  return RunStatement(sql, kMustChange, method, kNoSqlLog);  // logged above, secrets masked
}

CDBSmartQuery* CDataManager::FamilyStartGet(const RECORD_KIND& kind, CQueryFilter& filter, void* record,
                                            int limit, int offset, LPCTSTR condition, ULONGLONG order,
                                            int ascending, LPCSTR method) {
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"filter=%016I64x,limit=%d,offset=%d",
                 filter.m_ullWhere, limit, offset);
  const FAMILY_ARGS args{OP_LIST, condition, limit, offset, order, ascending};
  CString sql;
  if (!BuildStatement(kind, filter, record, args, m_dialect, sql)) return nullptr;
  PELK_LOG_SQL(method, args);
  return OpenCursor(sql, method);
}

int CDataManager::FamilyGetNext(const RECORD_KIND& kind, CDBSmartQuery* query, CQueryFilter& filter,
                                void* record, LPCSTR method) {
  CMethodLog log('d', L"CDataManager", this, method, __LINE__, L"");
  if (!query || !query->m_pSet || !query->HasData()) return 0;
  int index = 0;
  QVGetDatas(*query->m_pSet, index, record, filter.m_ullMask, kind.fields);
  query->MoveNext();
  return 1;
}
