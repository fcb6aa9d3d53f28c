// The log-in check against the local user records, and user counts.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "database/escape.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

DWORD CDataManager::CheckPassword(CUser& user, LPCTSTR password) {
  CMethodLog log('d', L"CDataManager", this, "CDataManager::CheckPassword", __LINE__,
                 L"username=%s,employee num=%s", user.uUsername.GetString(),
                 user.uEmployeeNumber.GetString());
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;

  // The typed name and number are values: escaped by the back end, and an
  // empty one matches nobody (it would match every user without a number).
  CString name, number;
  if (!QVEscapeString(user.uUsername, name) || !QVEscapeString(user.uEmployeeNumber, number))
    return RESULT_INTERNAL_ERROR;
  CString match;
  if (!user.uUsername.IsEmpty()) match.Format(L"uUsername='%s'", name.GetString());
  if (!user.uEmployeeNumber.IsEmpty()) {
    if (!match.IsEmpty()) match += L" OR ";
    match.AppendFormat(L"uEmployeeNumber='%s'", number.GetString());
  }
  if (match.IsEmpty()) return RESULT_NOT_EXIST;

  const ULONGLONG mask =
      user.m_ullMask | UserCol::id | UserCol::uAlogorithm | UserCol::uSalt | UserCol::uPassword;
  CString sql(L"SELECT ");
  QVMakeSelectMask(sql, mask, CUser::GetFieldDefine());
  sql.AppendFormat(L" FROM pelkUser WHERE (%s) ", match.GetString());

  CDBSmartQuery query(L"CDataManager::CheckPassword", info, QUERY_WARN, QUERY_NOT_NESTED);
  DWORD ret = query.Select(sql);
  if (ret != 0) return ret;
  // Read into a record of our own: a failed check hands out no user's data.
  CUser found;
  int index = 0;
  QVGetDatas(*query.m_pSet, index, &found, mask, CUser::GetFieldDefine());
  if (query.MoveNext()) {
    PELK_DATA_LOG('e', "CDataManager::CheckPassword",
                  L"more than one user matches username=%s,employee num=%s", user.uUsername.GetString(),
                  user.uEmployeeNumber.GetString());
    return RESULT_INVALID_PARAM;
  }
  const CString digest = CUser::HashPassword(found.uSalt, password ? password : L"");
  if (found.uPassword.IsEmpty() || digest.IsEmpty() || digest.CompareNoCase(found.uPassword) != 0)
    return RESULT_INVALID_PARAM;
  user = found;  // columns only; the caller's masks stay
  user.m_ullMask = mask;
  return RESULT_OK;
}

DWORD CDataManager::GetUserCount(LONG& count) {
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  LPCTSTR sql = L"SELECT count(*) FROM pelkUser ";
  PELK_DATA_LOG('d', "CDataManager::GetUserCount", L"szSQL = [%s]", sql);
  CDBSmartQuery query(L"CDataManager::GetUserCount", info, QUERY_WARN, QUERY_NOT_NESTED);
  LONG n = 0;
  DWORD ret = query.SelectCount(sql, n);
  if (ret != 0) return ret;
  count = n;
  return n > 0 ? RESULT_OK : RESULT_NOT_EXIST;
}

DWORD CDataManager::IsUserAccessTokenExpired(LPCTSTR username, int* expired) {
  if (!ThreadInfo()) return RESULT_INTERNAL_ERROR;
  CUser filter;
  filter.uUsername = username;
  filter.uIsExpired = 1;
  filter.m_ullWhere = UserCol::uUsername | UserCol::uIsExpired;
  LONG count = 0;
  // A failed count is not reported: the token then counts as valid.
  if (GetUserCount(filter, nullptr, count) != 0) count = 0;
  if (expired) *expired = count > 0 ? 1 : 0;
  return RESULT_OK;
}
