// The dialog that picks the device of one printer.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_set_printer {

inline constexpr wchar_t kWindow[] = L"DlgSetPrinter";

// Controls.
inline constexpr int kComboDevice = 1017;  // the printers the system knows
// Commands.
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kComboDevice};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize,
                                    kControls, {}, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_set_printer
