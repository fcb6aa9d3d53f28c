// Steps the member-card, points and coupon dialogs share.
#pragma once

#include "cashier/paydlg/dlg_pay_base.h"
#include "sync/payments/pay_task.h"

// The controls to the members, the fee in fen among them (save 1), or the
// members to the controls (save 0). 0 when a control holds no valid value
// (the exchange has said so and focused it).
inline int SaveMemberPayData(CDlgPayBase& dlg, int save) {
  if (save) {
    if (!dlg.UpdateData(TRUE)) return 0;
    dlg.UpdateFee(1);
    return 1;
  }
  dlg.UpdateFee(0);
  dlg.UpdateData(FALSE);
  return 1;
}

// The reply of a pay task carried the member (its balance and points).
inline bool ReturnedMember(CPayTask& task) { return !task.GetCustomer()->bcNumber.IsEmpty(); }
