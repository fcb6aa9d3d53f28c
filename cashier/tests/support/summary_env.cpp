/*
 * Fills a till with payments placed around one fixed day and reads back the figures the summary
 * page draws from the skin. The constructor inserts the seeded rows through AddPayment with times
 * built on Midnight, and tests add their own rows the same way under kAddedOrderId, which
 * RemoveAdded deletes by. Figures needs a page from LocalPayPage, which in turn goes through
 * SummaryView and is null while the view is.
 */
#include "cashier/tests/support/summary_env.h"

#include <gtest/gtest.h>

#include <ctime>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/skin_ids/dlg_summary_local_pay_ids.h"
#include "cashier/summary/dlg_summary_local_pay.h"
#include "cashier/summary/dlg_summary_main.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/records/payment.h"

namespace cashier::tilltest {

namespace {

namespace ids = cashier::skin_ids::dlg_summary_local_pay;

constexpr LONG kHour = 3600;
// 23:59:59, the last second that still belongs to a day.
constexpr LONG kLastSecond = 86399;

}  // namespace

LONGLONG SummaryEnv::Midnight(int days) {
  struct tm day {};
  day.tm_year = 2026 - 1900;
  day.tm_mon = 2;
  // mktime normalises the day, so offsets across a month's end work too: Midnight(-2) is 14 March
  // and Midnight(16) is 1 April. Months count from 0, so 2 is March.
  day.tm_mday = 16 + days;
  day.tm_isdst = -1;
  return static_cast<LONGLONG>(mktime(&day));
}

__time64_t SummaryEnv::Now() { return Midnight(0) + 10 * kHour + 30 * 60; }

void SummaryEnv::AddPayment(int day, LONG seconds, LPCWSTR type, LPCWSTR method, LONG fee, int expense,
                            int noEarning, UINT orderId, UINT bid) {
  CPayment payment;
  payment.pUserId = Station().uid;
  // A bid of 0 stands for the workstation's own business.
  payment.pBusinessId = bid != 0 ? bid : Station().bid;
  payment.pOrderId = orderId;
  payment.pType = type;
  payment.pMethod = method;
  payment.pTotalFee = fee;
  payment.pIsExpenses = expense;
  payment.pNoReportEarning = noEarning;
  payment.pPaidTime = Midnight(day) + seconds;
  payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
  EXPECT_EQ(Data().AddPayment(payment), 0u) << method << " " << fee;
}

void SummaryEnv::RemoveAdded() {
  CString sql;
  // The seeded rows use order ids 1 to 16, so deleting by 999 leaves them alone.
  sql.Format(L"DELETE FROM pelkPayment WHERE pOrderId=%u", kAddedOrderId);
  EXPECT_EQ(Data().ExecSQL(sql), 0u);
}

SummaryEnv::SummaryEnv() {
  if (!SaleEnv::Ready()) return;
  // Day 0's takings add up as cash 11000, POS 900, WEIXIN 500 and ALIPAY 25, less the expense of
  // 80: 12345. The rows marked noEarning stay out of that sum. Rows at second 0 and at kLastSecond
  // test both edges of a day.
  const struct {
    int day;
    LONG seconds;
    LPCWSTR type, method;
    LONG fee;
    int expense, noEarning;
  } rows[] = {
      {0, 0, L"PAY", L"CASH", 10000, 0, 0},
      {0, kLastSecond, L"PAY", L"CASH", 1000, 0, 0},
      {0, 9 * kHour, L"PAY", L"POS", 300, 0, 0},
      {0, 9 * kHour + 60, L"PAY", L"POS", 300, 0, 0},
      {0, 9 * kHour + 120, L"PAY", L"POS", 300, 0, 0},
      {0, 11 * kHour, L"PAY", L"WEIXIN", 500, 0, 0},
      {0, 11 * kHour + 1800, L"PAY", L"WEIXIN", 80, 1, 0},
      {0, 12 * kHour, L"PAY", L"ALIPAY", 25, 0, 0},
      {0, 13 * kHour, L"PAY", L"CUSTOMERPAY", 2000, 0, 1},
      {0, 13 * kHour + 1800, L"PAY", L"POINTPAY", 150, 0, 1},
      {0, 14 * kHour, L"RECHARGE", L"CASH", 5000, 0, 1},
      {-1, kLastSecond, L"PAY", L"CASH", 7777, 0, 0},
      {-1, 12 * kHour, L"PAY", L"POS", 100, 0, 0},
      {1, 0, L"PAY", L"CASH", 3333, 0, 0},
      {-2, 9 * kHour, L"PAY", L"TRANSFER", 600, 0, 0},
  };
  UINT order = 1;
  for (const auto& r : rows)
    AddPayment(r.day, r.seconds, r.type, r.method, r.fee, r.expense, r.noEarning, order++);
  // The next business id is used, so a query that forgets to filter by business shows a total far
  // too large.
  AddPayment(0, 12 * kHour, L"PAY", L"CASH", 99999, 0, 0, order, Station().bid + 1);
  // HasFailure covers the whole current test, so an earlier failure also leaves the till not
  // ready.
  seeded_ = !::testing::Test::HasFailure();
}

CDlgSummaryMain* SummaryView(CPelkCashierDlg& dlg) {
  return dynamic_cast<CDlgSummaryMain*>(dlg.GetView(VIEW_SUMMARY));
}

CDlgSummaryLocalPay* LocalPayPage(CPelkCashierDlg& dlg) {
  CDlgSummaryMain* view = SummaryView(dlg);
  return view != nullptr ? view->GetLocalPayPage() : nullptr;
}

FigureTexts Figures(CDlgSummaryLocalPay& page) {
  // The order of the rows is the order of the result, and callers index by it, so keep it in step
  // with FigureTexts. Each pair holds the value's path, then the count's.
  const wchar_t* const paths[][2] = {
      {ids::kEarningValue, ids::kEarningCount},   {ids::kCashValue, ids::kCashCount},
      {ids::kPosValue, ids::kPosCount},           {ids::kTransferValue, ids::kTransferCount},
      {ids::kWeixinValue, ids::kWeixinCount},     {ids::kAlipayValue, ids::kAlipayCount},
      {ids::kCpayValue, ids::kCpayCount},         {ids::kPtpayValue, ids::kPtpayCount},
      {ids::kRechargeValue, ids::kRechargeCount},
  };
  FigureTexts figures;
  for (const auto& p : paths)
    figures.emplace_back(ElementText(page.GetSafeHwnd(), p[0]), ElementText(page.GetSafeHwnd(), p[1]));
  return figures;
}

}  // namespace cashier::tilltest
