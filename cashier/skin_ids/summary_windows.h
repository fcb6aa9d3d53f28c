// The skin windows of the document "summary.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_summary_local_pay_ids.h"
#include "cashier/skin_ids/dlg_summary_main_ids.h"
#include "cashier/skin_ids/dlg_sync_main_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

inline constexpr std::array<const SkinWindowIds*, 3> kSummaryWindows{
    &dlg_summary_main::kIds, &dlg_summary_local_pay::kIds, &dlg_sync_main::kIds};

}  // namespace cashier::skin_ids
