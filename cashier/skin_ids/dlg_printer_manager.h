// The printers page: the station's printers; a double click picks the device
// of one.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_printer_manager {

inline constexpr wchar_t kWindow[] = L"DlgPrinterManager";

// Controls.
inline constexpr int kListPrinters = 1013;  // name, device, product category

inline constexpr int kControls[] = {kListPrinters};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize,
                                    kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_printer_manager
