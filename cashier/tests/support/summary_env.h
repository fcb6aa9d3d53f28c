// A till with a month's payments in miniature, for the payment summary view's
// tests: a SaleEnv whose summary page runs on a fixed clock, Monday
// 2026-03-16 10:30 (the tests' time zone is Asia/Shanghai), and payments of
// the workstation's business around that day ("day 0"):
//
//   day  time      type      method       fee    expense  not earning
//   0    00:00:00  PAY       CASH         10000
//   0    23:59:59  PAY       CASH          1000
//   0    09:00     PAY       POS     3 x    300
//   0    11:00     PAY       WEIXIN         500
//   0    11:30     PAY       WEIXIN          80   yes      (a refund)
//   0    12:00     PAY       ALIPAY          25
//   0    13:00     PAY       CUSTOMERPAY   2000            yes
//   0    13:30     PAY       POINTPAY       150            yes
//   0    14:00     RECHARGE  CASH          5000            yes
//   -1   23:59:59  PAY       CASH          7777
//   -1   12:00     PAY       POS            100
//   +1   00:00:00  PAY       CASH          3333
//   -2   09:00     PAY       TRANSFER       600
//   0    12:00     PAY       CASH         99999   (another business)
//
// Day 0 thus takes 123.45 in 7 payments. Payments the tests add carry order
// id kAddedOrderId and are removed by RemoveAdded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cashier/tests/support/sale_env.h"
#include "platform/win/systime.h"

class CDlgSummaryMain;
class CDlgSummaryLocalPay;
class CPelkCashierDlg;

namespace cashier::tilltest {

class SummaryEnv : public SaleEnv {
 public:
  static constexpr UINT kAddedOrderId = 999;

  SummaryEnv();
  bool Ready() const { return SaleEnv::Ready() && seeded_; }

  // The fixed clock, and the local midnight of day 0 plus `days` days.
  static __time64_t Now();
  static LONGLONG Midnight(int days);

  // A payment of the workstation's business; paid at seconds after midnight of the day.
  void AddPayment(int day, LONG seconds, LPCWSTR type, LPCWSTR method, LONG fee, int expense = 0,
                  int noEarning = 0, UINT orderId = kAddedOrderId, UINT bid = 0);
  void RemoveAdded();

 private:
  bool seeded_ = false;
};

// The summary view of the main window (null before it was shown) and its page.
CDlgSummaryMain* SummaryView(CPelkCashierDlg& dlg);
CDlgSummaryLocalPay* LocalPayPage(CPelkCashierDlg& dlg);

// The nine figures as the page shows them, each {total, count}, in the
// order: takings, cash, bank card, transfer, WeChat, Alipay, member card,
// points, recharges.
using FigureTexts = std::vector<std::pair<std::wstring, std::wstring>>;
FigureTexts Figures(CDlgSummaryLocalPay& page);

}  // namespace cashier::tilltest
