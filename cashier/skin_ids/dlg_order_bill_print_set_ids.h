// The bill printing page, used for the order bill and for the recharge bill:
// automatic printing, the custom template and its page, fonts and spacing.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_order_bill_print_set {

inline constexpr wchar_t kWindow[] = L"DlgOrderBillPrintSet";

// Controls.
inline constexpr int kCheckAutoPrint = 1059;       // "付款后自动打印小票"
inline constexpr int kCheckCustomTemplate = 1023;  // "自定义小票模板"
inline constexpr int kCheckCustomPage = 1014;      // "自定义页面"
inline constexpr int kComboPrinter = 1017;
inline constexpr int kComboPaper = 1013;
inline constexpr int kEditPageWidth = 1015;
inline constexpr int kEditPageHeight = 1016;
inline constexpr int kEditFontFace = 1024;  // order bill only
inline constexpr int kEditFontSize = 1025;  // order bill only
inline constexpr int kEditPageSpace = 1022;
inline constexpr int kEditRowSpace = 1018;
inline constexpr int kEditColumnSpace = 1021;
inline constexpr int kEditBarcodePen = 1031;
inline constexpr int kEditDescription = 1020;  // multi-line
inline constexpr int kEditTemplate = 1019;     // multi-line

inline constexpr int kControls[] = {kCheckAutoPrint, kCheckCustomTemplate, kCheckCustomPage, kComboPrinter,
                                    kComboPaper,     kEditPageWidth,       kEditPageHeight,   kEditFontFace,
                                    kEditFontSize,   kEditPageSpace,       kEditRowSpace,     kEditColumnSpace,
                                    kEditBarcodePen, kEditDescription,     kEditTemplate};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize,
                                    kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_order_bill_print_set
