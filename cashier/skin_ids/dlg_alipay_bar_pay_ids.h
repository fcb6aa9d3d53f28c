// The Alipay pay-code dialog, the twin of the WeChat one: the customer's pay
// code scanned, the wallet charged through the cloud.
#pragma once

#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/skin_ids/pay_dialog_ids.h"

namespace cashier::skin_ids::dlg_alipay_bar_pay {

// The controls, elements and commands of its twin.
using namespace dlg_wxmicro_pay;

inline constexpr wchar_t kWindow[] = L"DlgAlipayBarPay";

inline constexpr SkinWindowIds kIds = pay_dialog_ids::Twin(kWindow, dlg_wxmicro_pay::kIds);

}  // namespace cashier::skin_ids::dlg_alipay_bar_pay
