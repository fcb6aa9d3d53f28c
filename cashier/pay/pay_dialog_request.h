// What the pay view hands a pay dialog, and the table of runners that make
// and run the dialog of each pay kind.
#pragma once

#include "data/records/customer.h"
#include "data/records/order.h"
#include "platform/afx/afxwin.h"

// The pay dialogs a pay kind runs. Each answers the dialog's modal result and
// whether the dialog changed the order; they are made by the pay dialogs'
// own code once it is built into the till, and until then none runs (the
// kind ends as cancelled).
enum EPayDialogKind : int {
  PAY_DIALOG_CASH = 0,      // cash, bank card and transfer booked in the cloud
  PAY_DIALOG_CUSTOMER = 1,  // member card
  PAY_DIALOG_POINT = 2,     // points
  PAY_DIALOG_CARD = 3,      // coupon
  PAY_DIALOG_WEIXIN = 4,    // WeChat pay code
  PAY_DIALOG_ALIPAY = 5,    // Alipay pay code
  PAY_DIALOG_COUNT = 6
};
struct PAY_DIALOG_REQUEST {
  COrder* order;         // the view's order
  CCustomer* customer;   // the view's member; null for the coupon dialog
  LPCWSTR method;        // "CASH" for the cash pay dialog, else null
  int part;              // the partial flag
  CWnd* parent;          // the pay view
  int complete = 0;      // a payment paying the order in full completes it too
  int orderChanged = 0;  // out: the dialog changed the order
};
typedef INT_PTR (*PELK_PAY_DIALOG_RUNNER)(PAY_DIALOG_REQUEST& request);
void SetPayDialogRunner(EPayDialogKind kind, PELK_PAY_DIALOG_RUNNER runner);
PELK_PAY_DIALOG_RUNNER GetPayDialogRunner(EPayDialogKind kind);
