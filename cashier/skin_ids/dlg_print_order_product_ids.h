// The kitchen print chooser: the station's kitchen printers and the order's
// lines to tick, the note printed on the bills, and "send everything".
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_print_order_product {

inline constexpr wchar_t kWindow[] = L"DlgPrintOrderProduct";

// Controls.
inline constexpr int kEditNote = 1017;      // printed on the kitchen bills; "重打印" at first
inline constexpr int kListPrinters = 1058;  // items "pt<printer id>"
inline constexpr int kListLines = 1013;     // items "op<line id>"
inline constexpr int kBtnSendAll = 1056;    // every line to its printers, ticks ignored
inline constexpr int kBtnOk = 1;            // IDOK: the ticked lines to the ticked printers
inline constexpr int kBtnCancel = 2;        // IDCANCEL
// Inside the lists' items (a path within one item, not the window's).
inline constexpr wchar_t kItemCheck[] = L"line0/checkbox";

inline constexpr int kControls[] = {kEditNote, kListPrinters, kListLines, kBtnSendAll, kBtnOk, kBtnCancel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindOther, L"order.xml", Placement::kOwnSize, kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_print_order_product
