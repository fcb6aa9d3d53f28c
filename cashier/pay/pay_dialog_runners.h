// The pay dialogs the pay view runs for its pay kinds: each builds its
// dialog over the request's order and member, runs it modally and reports
// whether the dialog changed the order.
#pragma once

#include "cashier/pay/pay_dialog_request.h"

// The cash, bank card and transfer dialog; the WeChat and Alipay pay-code dialogs.
INT_PTR RunCashPayDialog(PAY_DIALOG_REQUEST& request);
INT_PTR RunWxmicroPayDialog(PAY_DIALOG_REQUEST& request);
INT_PTR RunAlipayBarPayDialog(PAY_DIALOG_REQUEST& request);
// The member-card, points and coupon dialogs.
INT_PTR RunCustomerPayDialog(PAY_DIALOG_REQUEST& request);
INT_PTR RunPointPayDialog(PAY_DIALOG_REQUEST& request);
INT_PTR RunCashCardPayDialog(PAY_DIALOG_REQUEST& request);
