// Writes off points of a member; the twin of the dialog that credits them.
#pragma once

#include "cashier/skin_ids/dlg_add_point_ids.h"
#include "cashier/skin_ids/pay_dialog_ids.h"

namespace cashier::skin_ids::dlg_reduce_point {

// The controls, elements and commands of its twin.
using namespace dlg_add_point;

inline constexpr wchar_t kWindow[] = L"DlgReducePoint";

inline constexpr SkinWindowIds kIds = pay_dialog_ids::Twin(kWindow, dlg_add_point::kIds);

}  // namespace cashier::skin_ids::dlg_reduce_point
