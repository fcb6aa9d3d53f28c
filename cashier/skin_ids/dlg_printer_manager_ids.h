// The printers page: the station's printers; a double click picks the device
// of one.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_printer_manager {

inline constexpr wchar_t kWindow[] = L"DlgPrinterManager";

// Controls.
// The template's report list view (name, device, product category), placed by
// the skin.
inline constexpr int kListPrinters = 1013;

inline constexpr PlacedControl kPlaced[] = {{kListPrinters, Made::kReportList}};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize, {}, {}, {}, {},
                                    {},      {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_printer_manager
