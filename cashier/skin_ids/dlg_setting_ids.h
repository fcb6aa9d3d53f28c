// The settings window: a tree of setting pages on the left, the chosen page in
// the panel beside it, and apply, OK and cancel.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_setting {

inline constexpr wchar_t kWindow[] = L"dlgSetting";

// Controls. OK and Cancel are buttons the window disables while it uploads
// the cashier's settings.
inline constexpr int kTreePages = 1078;
inline constexpr int kButtonOk = 1;
inline constexpr int kButtonCancel = 2;
// Elements.
inline constexpr wchar_t kPagePanel[] = L"settingpanel";  // where the chosen page stands
// Commands.
inline constexpr int kCmdApply = 1018;
inline constexpr int kCmdOk = kButtonOk;
inline constexpr int kCmdCancel = kButtonCancel;
// The tree's items, by id: two groups and their pages.
inline constexpr wchar_t kItemSystem[] = L"system";
inline constexpr wchar_t kItemBasic[] = L"sys.basic";
inline constexpr wchar_t kItemServer[] = L"sys.server";
inline constexpr wchar_t kItemSync[] = L"sys.sync";
inline constexpr wchar_t kItemPrint[] = L"print";
inline constexpr wchar_t kItemBill[] = L"print.bill";
inline constexpr wchar_t kItemRechargeBill[] = L"print.recharge";
inline constexpr wchar_t kItemPrinters[] = L"print.printer";
inline constexpr const wchar_t* kTreeItems[] = {kItemSystem, kItemBasic, kItemServer,       kItemSync,
                                                kItemPrint,  kItemBill,  kItemRechargeBill, kItemPrinters};

inline constexpr int kControls[] = {kTreePages, kButtonOk, kButtonCancel};
inline constexpr const wchar_t* kElements[] = {kPagePanel};
inline constexpr int kCommands[] = {kCmdApply, kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_setting
