// The ids every pay dialog shares: the base pay dialog reads its code and its
// amount from the same two edits, disables and relabels OK and Cancel by id,
// and writes its status line at one path.
#pragma once

namespace cashier::skin_ids::pay_dialog_ids {

// Controls.
inline constexpr int kOk = 1;      // pay; disabled while a task runs, hidden once a direct payment is done
inline constexpr int kCancel = 2;  // close; relabelled "关闭" once a direct payment is done
inline constexpr int kEditCode = 1018;     // the scanned or typed code: member card, pay code or coupon
inline constexpr int kEditAmount = 1019;   // the amount in yuan (points in the points dialogs)
inline constexpr int kEditSubject = 1020;  // goods description of a direct payment's own order
// Elements.
inline constexpr wchar_t kStatusText[] = L"line1/status";          // what the dialog is doing
inline constexpr wchar_t kCardAmountText[] = L"line1/cardamount";  // balance, points or what was paid
inline constexpr wchar_t kPointText[] = L"line1/point";            // the member's points after the call

// The twin pay-code dialogs (WeChat and Alipay).
inline constexpr int kCmdQuery = 32912;  // asks the cloud about an earlier payment with the code
inline constexpr int kPayCodeControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kPayCodeElements[] = {kStatusText};
inline constexpr int kPayCodeCommands[] = {kCmdQuery};
// The twin points dialogs (credit and write-off).
inline constexpr int kPointControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kPointElements[] = {kStatusText, kPointText};
// The twin direct write-off dialogs (coupon and voucher).
inline constexpr int kWriteOffControls[] = {kOk, kCancel, kEditCode, kEditAmount, kEditSubject};
inline constexpr const wchar_t* kWriteOffElements[] = {kStatusText, kCardAmountText};

}  // namespace cashier::skin_ids::pay_dialog_ids
