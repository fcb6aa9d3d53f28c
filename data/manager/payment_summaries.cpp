// Sums and counts of payments: by filter and time range, takings (income
// less expenses), by pay method and the recharges.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/payment.h"
#include "database/date_time.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

// Puts the filter, the time range and the extra condition into one SELECT. The outputs are written
// only on success; a failed Select returns its own code and leaves sum and count as they were.
DWORD CDataManager::SummaryPaymentFee(CPayment& filter, LONGLONG from, LONGLONG to, LONGLONG& sum,
                                      LONG& count, LPCTSTR extra) {
  CString sql(L"SELECT sum(pTotalFee),count(*) as count FROM pelkPayment p");
  // The conditions after the filter's join it, or open the clause themselves.
  CString where;
  // An empty filter mask leaves the clause empty, and the first condition after it then supplies
  // the WHERE. With no filter, no times and no extra text, the sum runs over the whole table.
  if (QVMakeWhereFilter2(where, &filter, L"p", filter.m_ullWhere, CPayment::GetFieldDefine()) < 0)
    return RESULT_SQL_FAILED;
  wchar_t time[24];
  // Zero means the range is open at that end. Both ends are inclusive, so two ranges that share a
  // boundary both count a payment made at exactly that moment.
  if (from != 0)
    where.AppendFormat(L"%s p.pPaidTime>='%s' ", where.IsEmpty() ? L" WHERE" : L" AND",
                       QVGmDateTimeW(from, time));
  if (to != 0)
    where.AppendFormat(L"%s p.pPaidTime<='%s' ", where.IsEmpty() ? L" WHERE" : L" AND",
                       QVGmDateTimeW(to, time));
  // Inserted as SQL text, so the caller escapes its values. It may use the alias p, and an OR
  // inside it needs its own parentheses, because it is joined with AND.
  if (extra && *extra) where.AppendFormat(L"%s %s ", where.IsEmpty() ? L" WHERE" : L" AND", extra);
  sql += where;
  PELK_DATA_LOG('d', "CDataManager::SummaryPaymentFee", L"szSQL = [%s]", sql.GetString());
  CDBSmartQuery query(L"CDataManager::SummaryPaymentFee", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  const DWORD ret = query.Select(sql);
  if (ret != 0) return ret;
  sum = query.GetInt64(0);  // a sum over no rows reads as 0
  count = query.GetLong(1);
  return RESULT_OK;
}

// Runs the same summary twice, first over income and then over expenses. Income of 500 in 4
// payments and expenses of 120 in 2 give sum 380, count 4 and expenseCount 2. The caller's filter
// is changed on the way and ends with pIsExpenses set to 1.
DWORD CDataManager::SummaryEarning(CPayment& filter, LONGLONG from, LONGLONG to, LONGLONG& sum, LONG& count,
                                   LPCTSTR, LONG* expenseCount) {
  // Without this bit the flag would not be part of the condition; both runs would add up the same
  // rows and the difference would be 0.
  filter.m_ullWhere |= PaymentCol::pIsExpenses;
  filter.pIsExpenses = 0;
  LONGLONG income = 0;
  LONG incomeRows = 0;
  DWORD ret = SummaryPaymentFee(filter, from, to, income, incomeRows);
  if (ret != RESULT_OK) return ret;
  filter.pIsExpenses = 1;
  LONGLONG expenses = 0;
  LONG expenseRows = 0;
  ret = SummaryPaymentFee(filter, from, to, expenses, expenseRows);
  if (ret != RESULT_OK) return ret;
  // Assigned only after both runs have succeeded, so a failure in the second does not leave the
  // income alone in sum.
  sum = income - expenses;
  count = incomeRows;
  if (expenseCount) *expenseCount = expenseRows;
  return RESULT_OK;
}

DWORD CDataManager::SummaryTotalEarning(UINT businessId, LONGLONG from, LONGLONG to, LONGLONG& sum,
                                        LONG& count, LPCTSTR, LONG* expenseCount) {
  CPayment filter;
  filter.pBusinessId = businessId;
  filter.pNoReportEarning = 0;
  // A field takes part in the condition only through its bit here. That is how pNoReportEarning =
  // 0 becomes a real test that leaves out payments carrying the flag.
  filter.m_ullWhere = PaymentCol::pBusinessId | PaymentCol::pNoReportEarning;
  return SummaryEarning(filter, from, to, sum, count, nullptr, expenseCount);
}

DWORD CDataManager::SummaryTotalEarningOfMethod(UINT businessId, LPCTSTR method, LONGLONG from, LONGLONG to,
                                                LONGLONG& sum, LONG& count, LPCTSTR, LONG* expenseCount) {
  // The filter is local, so the changes SummaryEarning makes to it do not reach the caller.
  CPayment filter;
  filter.pBusinessId = businessId;
  filter.pMethod = method;
  filter.pNoReportEarning = 0;
  filter.m_ullWhere = PaymentCol::pBusinessId | PaymentCol::pMethod | PaymentCol::pNoReportEarning;
  return SummaryEarning(filter, from, to, sum, count, nullptr, expenseCount);
}

// Goes straight to SummaryPaymentFee: nothing is subtracted, and neither pIsExpenses nor
// pNoReportEarning is tested.
DWORD CDataManager::SummaryTotalFeeOfRecharge(UINT businessId, LONGLONG from, LONGLONG to, LONGLONG& sum,
                                              LONG& count, LPCTSTR) {
  CPayment filter;
  filter.pBusinessId = businessId;
  filter.pType = L"RECHARGE";
  filter.m_ullWhere = PaymentCol::pBusinessId | PaymentCol::pType;
  return SummaryPaymentFee(filter, from, to, sum, count);
}

DWORD CDataManager::SummaryTotalFeeOfMethod(UINT businessId, LPCTSTR type, LPCTSTR method, LONGLONG from,
                                            LONGLONG to, LONGLONG& sum, LONG& count, LPCTSTR) {
  CPayment filter;
  filter.pBusinessId = businessId;
  filter.pType = type;
  filter.pMethod = method;
  // Type and method must both match. As with the recharges, this is a plain sum with no expenses
  // taken off.
  filter.m_ullWhere = PaymentCol::pBusinessId | PaymentCol::pType | PaymentCol::pMethod;
  return SummaryPaymentFee(filter, from, to, sum, count);
}
