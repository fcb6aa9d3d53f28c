// The groups of skin elements the wizard disables while its cloud calls run.
#pragma once

#include "cashier/skin_ids/dlg_init_wizard_ids.h"

namespace cashier::wizard {

namespace ids = cashier::skin_ids::dlg_init_wizard;

// Step one while the business log-in runs.
inline constexpr const wchar_t* kLoginInputs[] = {ids::kStep1Account, ids::kStep1Password, ids::kStep1Login};
// Step four while the station is sent.
inline constexpr const wchar_t* kStationInputs[] = {ids::kStep4Name,          ids::kStep4Address,
                                                    ids::kStep4Phone,         ids::kStep4ChangeAccount,
                                                    ids::kStep4ChangeCashier, ids::kStep4Commit};
// Step five while the cashier is sent.
inline constexpr const wchar_t* kCashierInputs[] = {ids::kStep5Name,          ids::kStep5Number,
                                                    ids::kStep5Template,      ids::kStep5ChangeAccount,
                                                    ids::kStep5ChangeCashier, ids::kStep5Commit};

}  // namespace cashier::wizard
