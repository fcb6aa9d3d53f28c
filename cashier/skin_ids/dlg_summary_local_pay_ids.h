// The page of local payments in the payment summary view: the takings of a
// range of days, split by payment method, each a total and a count.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_summary_local_pay {

inline constexpr wchar_t kWindow[] = L"DlgSummaryLocalPay";
// The page window's text: the tab item "pay_local" finds its page by it.
inline constexpr wchar_t kWindowText[] = L"sum.pay.local";

// The range of days: date pickers of the page's template, placed by the skin.
inline constexpr int kDateFrom = 1009;
inline constexpr int kDateTo = 1010;
// Elements: per figure a total ("123.45") and a count ("3笔").
inline constexpr wchar_t kEarningValue[] = L"group_view/line1/d.earning/value";  // all takings
inline constexpr wchar_t kEarningCount[] = L"group_view/line1/d.earning/count";
inline constexpr wchar_t kCashValue[] = L"group_view/line1/d.cash/value";
inline constexpr wchar_t kCashCount[] = L"group_view/line1/d.cash/count";
inline constexpr wchar_t kPosValue[] = L"group_view/line1/d.pos/value";  // bank card
inline constexpr wchar_t kPosCount[] = L"group_view/line1/d.pos/count";
inline constexpr wchar_t kTransferValue[] = L"group_view/line1/d.transfer/value";
inline constexpr wchar_t kTransferCount[] = L"group_view/line1/d.transfer/count";
inline constexpr wchar_t kWeixinValue[] = L"group_view/line1/d.weixin/value";
inline constexpr wchar_t kWeixinCount[] = L"group_view/line1/d.weixin/count";
inline constexpr wchar_t kAlipayValue[] = L"group_view/line1/d.alipay/value";
inline constexpr wchar_t kAlipayCount[] = L"group_view/line1/d.alipay/count";
inline constexpr wchar_t kCpayValue[] = L"group_view/line1/d.cpay/value";  // member card
inline constexpr wchar_t kCpayCount[] = L"group_view/line1/d.cpay/count";
inline constexpr wchar_t kPtpayValue[] = L"group_view/line1/d.ptpay/value";  // points
inline constexpr wchar_t kPtpayCount[] = L"group_view/line1/d.ptpay/count";
inline constexpr wchar_t kRechargeValue[] = L"group_view/line1/d.recharge/value";
inline constexpr wchar_t kRechargeCount[] = L"group_view/line1/d.recharge/count";
// Commands.
inline constexpr int kCmdToday = 32919;
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdPrevDay = 32802;
inline constexpr int kCmdNextDay = 32803;
inline constexpr int kCmdPrint = 32963;  // print the payment summary

inline constexpr PlacedControl kPlaced[] = {{kDateFrom, Made::kDatePicker}, {kDateTo, Made::kDatePicker}};
inline constexpr const wchar_t* kElements[] = {
    kEarningValue,  kEarningCount,  kCashValue,   kCashCount,   kPosValue,      kPosCount,
    kTransferValue, kTransferCount, kWeixinValue, kWeixinCount, kAlipayValue,   kAlipayCount,
    kCpayValue,     kCpayCount,     kPtpayValue,  kPtpayCount,  kRechargeValue, kRechargeCount};
inline constexpr int kCommands[] = {kCmdToday, kCmdQuery, kCmdRefresh, kCmdPrevDay, kCmdNextDay, kCmdPrint};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"summary.xml", Placement::kView, {}, kElements, kCommands, {}, {}, {}, kPlaced};

}  // namespace cashier::skin_ids::dlg_summary_local_pay
