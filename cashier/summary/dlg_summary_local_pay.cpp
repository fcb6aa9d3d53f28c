/*
 * Sums one business's takings over a range of local days and writes them into the skin, figure by
 * figure. The two date members hold the range: the commands load them from the pickers or set them
 * themselves, then call Refresh, which works from the members alone. A fixed table says which
 * query feeds which pair of skin texts, so Refresh is one loop over its rows. Today's date comes
 * from a replaceable clock shared by the whole process. A caller that wants what the user has just
 * picked must call UpdateData(TRUE) before Refresh.
 */
#include "cashier/summary/dlg_summary_local_pay.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_summary_local_pay_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/afx/win/ddx.h"
#include "printing/print_manager.h"
#include "printing/print_pay_summary.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_summary_local_pay;

BEGIN_MESSAGE_MAP(CDlgSummaryLocalPay, CDialogEx)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND(ids::kCmdToday, OnCmdToday)
ON_COMMAND(ids::kCmdQuery, OnCmdQuery)
ON_COMMAND(ids::kCmdRefresh, OnCmdQuery)
ON_COMMAND(ids::kCmdPrevDay, OnCmdPrevDay)
ON_COMMAND(ids::kCmdNextDay, OnCmdNextDay)
ON_COMMAND(ids::kCmdPrint, OnCmdPrint)
ON_UPDATE_COMMAND_UI(ids::kCmdToday, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdQuery, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdPrevDay, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdNextDay, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdPrint, OnUpdateCmdAlways)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgSummaryLocalPay";
// Shown in a figure whose query failed: a zero there would read as "no takings".
constexpr wchar_t kNotRead[] = L"\u2014";
constexpr wchar_t kReadFailed[] = L"收款数据读取失败";
// Seconds in a day, in 64 bits as the dates are, so the product in MoveToDay is a 64-bit one.
constexpr __time64_t kDay = 86400;

enum class Sum { kEarning, kEarningOfMethod, kFeeOfMethod, kRecharge };

// One row of the page. The type is read only for kFeeOfMethod, and the method only for the two
// kinds that sum by method; elsewhere they are null.
struct Figure {
  Sum sum;
  LPCWSTR type;
  LPCWSTR method;
  LPCWSTR valuePath;
  LPCWSTR countPath;
};

// Refresh reads and writes the rows in this order. The POS row, for one, calls
// SummaryTotalEarningOfMethod with "POS" and fills kPosValue and kPosCount.
const Figure kFigures[] = {
    {Sum::kEarning, nullptr, nullptr, ids::kEarningValue, ids::kEarningCount},
    {Sum::kEarningOfMethod, nullptr, L"CASH", ids::kCashValue, ids::kCashCount},
    {Sum::kEarningOfMethod, nullptr, L"POS", ids::kPosValue, ids::kPosCount},
    {Sum::kEarningOfMethod, nullptr, L"TRANSFER", ids::kTransferValue, ids::kTransferCount},
    {Sum::kEarningOfMethod, nullptr, L"WEIXIN", ids::kWeixinValue, ids::kWeixinCount},
    {Sum::kEarningOfMethod, nullptr, L"ALIPAY", ids::kAlipayValue, ids::kAlipayCount},
    {Sum::kFeeOfMethod, L"PAY", L"CUSTOMERPAY", ids::kCpayValue, ids::kCpayCount},
    {Sum::kFeeOfMethod, L"PAY", L"POINTPAY", ids::kPtpayValue, ids::kPtpayCount},
    {Sum::kRecharge, nullptr, nullptr, ids::kRechargeValue, ids::kRechargeCount},
};

DWORD ReadFigure(CDataManager& data, const Figure& f, UINT bid, LONGLONG from, LONGLONG to, LONGLONG& total,
                 LONG& count) {
  switch (f.sum) {
    case Sum::kEarning: return data.SummaryTotalEarning(bid, from, to, total, count);
    case Sum::kEarningOfMethod:
      return data.SummaryTotalEarningOfMethod(bid, f.method, from, to, total, count);
    case Sum::kFeeOfMethod:
      return data.SummaryTotalFeeOfMethod(bid, f.type, f.method, from, to, total, count);
    case Sum::kRecharge: return data.SummaryTotalFeeOfRecharge(bid, from, to, total, count);
  }
  // Reached only by a value outside the enum; Refresh then shows the dash as for a failed query.
  return RESULT_INTERNAL_ERROR;
}

__time64_t SystemNow() { return _time64(nullptr); }

CDlgSummaryLocalPay::Clock g_clock = SystemNow;

}  // namespace

// Hands back the clock that was in force, so a test can restore it.
CDlgSummaryLocalPay::Clock CDlgSummaryLocalPay::SetClock(Clock clock) {
  const Clock previous = g_clock;
  g_clock = clock != nullptr ? clock : SystemNow;
  return previous;
}

CDlgSummaryLocalPay::CDlgSummaryLocalPay() : CDialogEx(IDD, nullptr) { m_tFromDate = m_tToDate = g_clock(); }

CDlgSummaryLocalPay::~CDlgSummaryLocalPay() = default;

BOOL CDlgSummaryLocalPay::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The view's tab item finds its page by this text.
  SetWindowText(ids::kWindowText);
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0)
    UI_LOG('e', kTag, "CDlgSummaryLocalPay::OnInitDialog", L"skin window %s failed:ret=%d", ids::kWindow,
           code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  // Taken again because the constructor's time may be from before the window was made, on the far
  // side of midnight.
  m_tFromDate = m_tToDate = g_clock();
  UpdateData(FALSE);
  Refresh();
  return TRUE;
}

void CDlgSummaryLocalPay::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_DateTimeCtrl(pDX, ids::kDateFrom, m_tFromDate);
  DDX_DateTimeCtrl(pDX, ids::kDateTo, m_tToDate);
}

LRESULT CDlgSummaryLocalPay::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// Also called by the view when the page comes into sight. It then repeats the last range taken
// into the members, not dates picked but not yet queried.
int CDlgSummaryLocalPay::Refresh() {
  const char* const fn = "CDlgSummaryLocalPay::Refresh";
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const UINT bid = tillsession::Business().id;
  // The print sums the same local days: one rule for both.
  LONGLONG from = 0, to = 0;
  CPrintPaymentSummary::GetDayRange(m_tFromDate, m_tToDate, from, to);
  UI_METHOD_LOG(kTag, fn, L"bid=%u,from=%I64d,to=%I64d", bid, from, to);

  CDataManager* data = CDataManager::GetInstance();
  int failed = 0;
  for (const Figure& f : kFigures) {
    LONGLONG total = 0;
    LONG count = 0;
    const DWORD ret =
        data != nullptr ? ReadFigure(*data, f, bid, from, to, total, count) : RESULT_INTERNAL_ERROR;
    CString value, times;
    if (ret == RESULT_OK) {
      PELKFormatPrice(total, value);
      PELKFormat(static_cast<int>(count), times, L"%ld笔");
    } else {
      UI_LOG('e', kTag, fn, L"read %s failed:ret=%u", f.valuePath, static_cast<UINT>(ret));
      value = times = kNotRead;
      ++failed;
    }
    qvsSetElementText(m_hWnd, nullptr, f.valuePath, value, nullptr, TRUE);
    qvsSetElementText(m_hWnd, nullptr, f.countPath, times, nullptr, TRUE);
  }
  // One message however many rows failed: three failures give three pairs of dashes, one message
  // and a return of 3.
  if (failed != 0 && ui != nullptr) ui->ShowFloatMsg(kReadFailed, TRUE, FALSE);
  return failed;
}

void CDlgSummaryLocalPay::OnCmdToday() {
  m_tFromDate = m_tToDate = g_clock();
  UpdateData(FALSE);
  Refresh();
}

// Serves both the query and the refresh command, so refreshing also takes in dates picked since
// the last reading.
void CDlgSummaryLocalPay::OnCmdQuery() {
  UpdateData(TRUE);
  Refresh();
}

void CDlgSummaryLocalPay::MoveToDay(int days) {
  UpdateData(TRUE);
  // The old end of the range is dropped: with 3 to 7 May picked, the previous day is 2 May to 2
  // May.
  m_tFromDate += days * kDay;
  m_tToDate = m_tFromDate;
  UpdateData(FALSE);
  Refresh();
}

void CDlgSummaryLocalPay::OnCmdPrevDay() { MoveToDay(-1); }

void CDlgSummaryLocalPay::OnCmdNextDay() { MoveToDay(1); }

void CDlgSummaryLocalPay::OnCmdPrint() {
  // The pickers are read once for both, so the figures on the page and the printed summary cover
  // the same days. Printing goes ahead whatever Refresh returns.
  UpdateData(TRUE);
  Refresh();
  // The print manager shows its own failures ("小票打印模板未配置！").
  CPrintManager* print = CPrintManager::GetInstance();
  const DWORD ret =
      print != nullptr ? print->PrintPaySummary(m_tFromDate, m_tToDate, m_hWnd) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK)
    UI_LOG('w', kTag, "CDlgSummaryLocalPay::OnCmdPrint", L"print pay summary ret=%u", static_cast<UINT>(ret));
}

void CDlgSummaryLocalPay::OnUpdateCmdAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
