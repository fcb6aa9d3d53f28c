// The question before an order with lines is cancelled, the same wherever the
// cashier cancels it (the order view, the order list): a stray tap must not
// lose a running order.
#pragma once

#include "platform/ui/windows_ui.h"

// The caption of the question and of the boxes that follow it.
inline constexpr wchar_t kCancelOrderCaption[] = L"撤单确认";

// "您确定要撤销该订单吗？" with OK and Cancel over the owner; true on OK.
bool ConfirmCancelOrder(HWND owner);
