// The main window: the log-in panel ("offline"), the working area ("online":
// the tool bar of views and the panel the views fill) and the status bar.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::main_window {

inline constexpr wchar_t kWindow[] = L"main";

// Controls of the log-in panel.
inline constexpr int kEditUserName = 1018;
inline constexpr int kEditPassword = 1019;
inline constexpr int kCheckRememberUser = 1020;
inline constexpr int kCheckRememberPassword = 1021;

// Elements: the two faces of the window.
inline constexpr wchar_t kOffline[] = L"offline";  // the log-in panel, shown while logged out
inline constexpr wchar_t kOnline[] = L"online";    // the working area, shown while logged in
// The log-in panel.
inline constexpr wchar_t kVersion[] = L"offline/verline/ver";          // "版本 5.1.262 标准版"
inline constexpr wchar_t kBusinessTitle[] = L"offline/bizline/title";  // business and station name
inline constexpr wchar_t kBusinessLogo[] = L"offline/bizline/logo";    // its property "src" takes the logo file
inline constexpr wchar_t kLoginStatus[] = L"offline/group_login/status";
// The working area.
inline constexpr wchar_t kMainPanel[] = L"online/mainpanel";  // the rectangle the views fill
inline constexpr wchar_t kButtonProduct[] = L"online/maintool/button_product";  // shown with product management
inline constexpr wchar_t kButtonRoom[] = L"online/maintool/button_room";        // shown with tables
// The status bar.
inline constexpr wchar_t kStatusEmployee[] = L"statusbar/sb/employee/edit_enum";
inline constexpr wchar_t kStatusTerminal[] = L"statusbar/sb/terminal/edit_deviceno";
inline constexpr wchar_t kStatusText[] = L"statusbar/status";  // the current view's status
inline constexpr wchar_t kStatusDate[] = L"statusbar/sb/date/text_date";
inline constexpr wchar_t kStatusMsvr[] = L"statusbar/sb/msvr/msvr_status";  // "在线" or "离线"

// Commands.
inline constexpr int kCmdLogin = 32791;
inline constexpr int kCmdLogout = 32792;
inline constexpr int kCmdSettings = 32817;
inline constexpr int kCmdPromptClose = 32834;
inline constexpr int kCmdCheckUpdate = 32911;
// Commands that switch the main panel to a view.
inline constexpr int kCmdViewOrder = 32795;
inline constexpr int kCmdViewRoom = 32931;
inline constexpr int kCmdViewOrderList = 32832;
inline constexpr int kCmdViewCustomer = 32796;
inline constexpr int kCmdViewPay = 32813;  // direct payments
inline constexpr int kCmdViewNotify = 32965;
inline constexpr int kCmdViewProduct = 32922;
inline constexpr int kCmdViewSummary = 32918;  // payment summary
inline constexpr int kCmdViewSync = 32844;

inline constexpr int kControls[] = {kEditUserName, kEditPassword, kCheckRememberUser, kCheckRememberPassword};
inline constexpr const wchar_t* kElements[] = {
    kOffline,    kOnline,         kVersion,        kBusinessTitle,  kBusinessLogo, kLoginStatus,
    kMainPanel,  kButtonProduct,  kButtonRoom,     kStatusEmployee, kStatusTerminal, kStatusText,
    kStatusDate, kStatusMsvr,
};
inline constexpr int kCommands[] = {
    kCmdLogin,         kCmdLogout,       kCmdSettings,     kCmdPromptClose,  kCmdCheckUpdate,
    kCmdViewOrder,     kCmdViewRoom,     kCmdViewOrderList, kCmdViewCustomer, kCmdViewPay,
    kCmdViewNotify,    kCmdViewProduct,  kCmdViewSummary,  kCmdViewSync,
};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"main.xml", Placement::kScreen,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::main_window
