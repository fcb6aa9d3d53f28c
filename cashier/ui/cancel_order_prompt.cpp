/*
 * Blocks on a system message box; Escape or a failed call gives false.
 */
#include "cashier/ui/cancel_order_prompt.h"

bool ConfirmCancelOrder(HWND owner) {
  return ::MessageBoxW(owner, L"您确定要撤销该订单吗？", kCancelOrderCaption, MB_OKCANCEL) == IDOK;
}
