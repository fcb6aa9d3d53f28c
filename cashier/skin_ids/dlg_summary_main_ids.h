// The payment summary view: a tab bar over its pages; the only page is the
// takings from the local payment records ("DlgSummaryLocalPay").
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_summary_main {

inline constexpr wchar_t kWindow[] = L"DlgSummaryMain";

// Controls.
inline constexpr int kTabBar = 1050;
// Items of the tab bar, by name.
inline constexpr wchar_t kTabPayLocal[] = L"pay_local";  // the local payments page
// Elements.
inline constexpr wchar_t kPage[] = L"page";  // the tab bar puts the selected page's window here

inline constexpr int kControls[] = {kTabBar};
inline constexpr const wchar_t* kElements[] = {kPage};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"summary.xml", Placement::kView, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_summary_main
