// The ids every pay dialog shares: the base pay dialog reads its code and its
// amount from the same two edits, disables and relabels OK and Cancel by id,
// and writes its status line at one path.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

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

// The table of a twin dialog: the same ids as its twin under its own window name.
constexpr SkinWindowIds Twin(const wchar_t* window, const SkinWindowIds& twin) {
  SkinWindowIds ids = twin;
  ids.name = window;
  return ids;
}

}  // namespace cashier::skin_ids::pay_dialog_ids
