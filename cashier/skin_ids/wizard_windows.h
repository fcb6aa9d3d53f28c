// The skin windows of the document "wizard.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

inline constexpr std::array<const SkinWindowIds*, 1> kWizardWindows{&dlg_init_wizard::kIds};

}  // namespace cashier::skin_ids
