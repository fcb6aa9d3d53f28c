// The first-run wizard: the business account, the first sync, the choice (or
// creation) of this workstation's station and cashier, the cashier's sync.
// Its steps are panels of which one shows at a time; step six reuses the
// panel of step two.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_init_wizard {

inline constexpr wchar_t kWindow[] = L"dlgInitWizard";

// Controls.
inline constexpr int kEditAccount = 1018;         // business account
inline constexpr int kEditPassword = 1019;        // business password
inline constexpr int kEditSyncLog = 1020;         // the sync's progress lines
inline constexpr int kComboStation = 1021;        // stations of the business
inline constexpr int kEditCloudAddress = 1022;    // the cloud service's address
inline constexpr int kComboCashier = 1023;        // cashiers of the chosen station
inline constexpr int kComboTemplate = 1024;       // cashier templates (neither filled nor read)
inline constexpr int kEditStationName = 1048;     // new station: name shown
inline constexpr int kEditStationAddress = 1049;  // new station: address
inline constexpr int kEditStationPhone = 1050;    // new station: phone
inline constexpr int kEditCashierName = 1051;     // new cashier: name
inline constexpr int kEditCashierNumber = 1052;   // new cashier: number (not read)

// Elements.
inline constexpr wchar_t kStepName[] = L"stepname";  // the step's title
inline constexpr wchar_t kStatus[] = L"status";      // one status line
// The step panels.
inline constexpr wchar_t kPanelStep1[] = L"panel/step1";
inline constexpr wchar_t kPanelStep2[] = L"panel/step2";  // also step six's
inline constexpr wchar_t kPanelStep3[] = L"panel/step3";
inline constexpr wchar_t kPanelStep4[] = L"panel/step4";
inline constexpr wchar_t kPanelStep5[] = L"panel/step5";
inline constexpr wchar_t kPanelStep7[] = L"panel/step7";
// Step one: the business log-in.
inline constexpr wchar_t kStep1Account[] = L"panel/step1/group_login/login_username/edit_business";
inline constexpr wchar_t kStep1Password[] = L"panel/step1/group_login/login_pwd/edit_pwd";
inline constexpr wchar_t kStep1Login[] = L"panel/step1/group_login/button_login";
// Step two (and six): the sync.
inline constexpr wchar_t kStep2Prev[] = L"panel/step2/bottombar/button_prev";
// Step three: the choice.
inline constexpr wchar_t kStep3Select[] = L"panel/step3/bottombar/step3_end_select_cashier";
// Step four: a new station.
inline constexpr wchar_t kStep4Name[] = L"panel/step4/step4_line1/station_name/edit_station_name";
inline constexpr wchar_t kStep4Address[] = L"panel/step4/step4_line1/station_address/edit_station_address";
inline constexpr wchar_t kStep4Phone[] = L"panel/step4/step4_line1/station_phone/edit_station_phone";
inline constexpr wchar_t kStep4ChangeAccount[] = L"panel/step4/bottombar/step4_change_account";
inline constexpr wchar_t kStep4ChangeCashier[] = L"panel/step4/bottombar/step4_change_cashier";
inline constexpr wchar_t kStep4Commit[] = L"panel/step4/bottombar/step4_commit_station";
// Step five: a new cashier.
inline constexpr wchar_t kStep5Name[] = L"panel/step5/step5_line1/cashier_name/edit_cashier_name";
inline constexpr wchar_t kStep5Number[] = L"panel/step5/step5_line1/cashier_number/edit_cashier_number";
inline constexpr wchar_t kStep5Template[] = L"panel/step5/step5_line1/cashier_template/combo_cashier_template";
inline constexpr wchar_t kStep5ChangeAccount[] = L"panel/step5/bottombar/step5_change_account";
inline constexpr wchar_t kStep5ChangeCashier[] = L"panel/step5/bottombar/step5_change_cashier";
inline constexpr wchar_t kStep5Commit[] = L"panel/step5/bottombar/step5_commit_cashier";

// Commands.
inline constexpr int kCmdLoginBusiness = 32890;
inline constexpr int kCmdChangeAccount = 32900;  // back to step one
inline constexpr int kCmdSyncAgain = 32891;
inline constexpr int kCmdPrevStep = 32893;
inline constexpr int kCmdChooseCashier = 32902;  // to step three
inline constexpr int kCmdNewStation = 32906;     // to step four
inline constexpr int kCmdCommitStation = 32908;
inline constexpr int kCmdNewCashier = 32895;     // to step five
inline constexpr int kCmdCommitCashier = 32910;
inline constexpr int kCmdConfirmChoice = 32898;  // the station and cashier chosen at step three
inline constexpr int kCmdFinish = 32904;

inline constexpr int kControls[] = {
    kEditAccount,  kEditPassword,    kEditSyncLog,       kComboStation,     kEditCloudAddress,  kComboCashier,
    kComboTemplate, kEditStationName, kEditStationAddress, kEditStationPhone, kEditCashierName, kEditCashierNumber,
};
inline constexpr const wchar_t* kElements[] = {
    kStepName,     kStatus,         kPanelStep1,         kPanelStep2,         kPanelStep3,  kPanelStep4,
    kPanelStep5,   kPanelStep7,     kStep1Account,       kStep1Password,      kStep1Login,  kStep2Prev,
    kStep3Select,  kStep4Name,      kStep4Address,       kStep4Phone,         kStep4ChangeAccount,
    kStep4ChangeCashier, kStep4Commit, kStep5Name,       kStep5Number,        kStep5Template,
    kStep5ChangeAccount, kStep5ChangeCashier, kStep5Commit,
};
inline constexpr int kCommands[] = {
    kCmdLoginBusiness, kCmdChangeAccount, kCmdSyncAgain,     kCmdPrevStep,      kCmdChooseCashier, kCmdNewStation,
    kCmdCommitStation, kCmdNewCashier,    kCmdCommitCashier, kCmdConfirmChoice, kCmdFinish,
};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"wizard.xml", Placement::kOwnSize,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_init_wizard
