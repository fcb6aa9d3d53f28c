// What the two delivery dialogs share: reading the order they ship and
// showing it, starting the cloud's delivery call with the dialog as its
// notify target, and reading that call's end.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/win/cstring.h"

class COrder;

// The order (its id set) read with all columns; FALSE after the message box
// that says why ("无效的订单！" without an id, "无法载入订单资料！").
BOOL PelkLoadDeliveryOrder(CWnd& dlg, COrder& order);

// The order's number, subject and delivery type into the three elements.
void PelkShowDeliveryOrder(HWND dlg, const COrder& order, LPCWSTR numberPath, LPCWSTR subjectPath,
                           LPCWSTR typePath);

// Asks the cloud (no waiting) to mark the order delivered with the delivery
// record (0: none); its end comes to the dialog as WM_FILE_TASK_NOTIFY.
// TRUE when the call started ("正在处理，请稍后..." shown), FALSE after
// "发货处理失败".
BOOL PelkStartDelivery(HWND dlg, UINT orderId, UINT deliveryId);

enum class DeliveryEnd { kOther, kFailed, kDelivered };
// The WM_FILE_TASK_NOTIFY of a delivery dialog: kOther for anything but the
// end of the delivery call of this order; a failure shows "订单发货失败：%s",
// a success "订单发货成功".
DeliveryEnd PelkDeliveryTaskEnd(WPARAM wParam, LPARAM lParam, UINT orderId);
