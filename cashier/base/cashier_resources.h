// The till's own resources, made in code on the program's module: the string
// table, the menus and the dialog templates. The skin supplies the look and
// most controls; templates carry only the controls the code addresses by id
// that are standard controls.
#pragma once

#include "platform/win/types.h"

// Strings.
constexpr UINT IDS_ABOUTBOX = 101;             // "关于 澄溪云收银台标准版(&A)..."
constexpr UINT IDP_SOCKETS_INIT_FAILED = 103;  // "Windows 套接字初始化失败。"

// Icons.
constexpr UINT IDR_MAINFRAME = 128;

// Dialog templates.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_PELKCASHIER_DIALOG = 102;
constexpr UINT IDD_DLG_ORDER_MAIN = 113;
constexpr UINT IDD_DLG_ORDER_PAY = 160;
constexpr UINT IDD_DLG_INIT_WIZARD = 162;
constexpr UINT IDD_DLG_PROMPT_CLOSE = 177;
constexpr UINT IDD_DLG_ADD_ORDER_PRODUCT = 105;
constexpr UINT IDD_DLG_PRINT_ORDER_PRODUCT = 105;  // the same empty modal template
// Also the order list view's: the report list 1035 and the commit-time
// pickers 1009, 1027 (start) and 1010, 1028 (end).
constexpr UINT IDD_DLG_CUSTOMER_ORDER_LIST = 130;
constexpr UINT IDD_DLG_ORDER_MANAGER = 130;
constexpr UINT IDD_DLG_CUSTOMER_MAIN = 131;
constexpr UINT IDD_DLG_CUSTOMER_INFO = 133;
constexpr UINT IDD_DLG_CUSTOMER_CARD_LIST = 135;  // the report list 1013
constexpr UINT IDD_DLG_CUSTOMER_CARD_DETAIL = 137;
constexpr UINT IDD_DLG_CUSTOMER_RECHARGE = 158;
constexpr UINT IDD_DLG_CONSUME_CARD = 158;  // the same empty modal template
constexpr UINT IDD_DLG_INPUT_CUSTOMER = 197;
constexpr UINT IDD_DLG_EDIT_CUSTOMER = 202;  // with the birth-date picker 1063
constexpr UINT IDD_DLG_PAY_BASE = 143;
constexpr UINT IDD_DLG_PRODUCT_TOUCH_PANEL = 146;
constexpr UINT IDD_DLG_PAY_MAIN = 155;  // also the payment summary view's
constexpr UINT IDD_DLG_ROOM_MAIN = 178;
constexpr UINT IDD_DLG_ROOM_RESERVED = 179;  // with the date picker 1051 and the time picker 1052
constexpr UINT IDD_DLG_ROOM_OPEN = 182;      // the same pickers
constexpr UINT IDD_DLG_CHANGE_ROOM = 183;
constexpr UINT IDD_DLG_ROOM_BIND_ORDER = 187;
constexpr UINT IDD_DLG_MULTI_ROOM_ORDER = 193;
constexpr UINT IDD_DLG_NOTIFY_MAIN = 205;  // the report list 1064 and the send-time pickers as above
constexpr UINT IDD_DLG_CONFIRM_DELIVERY = 207;
constexpr UINT IDD_DLG_DELIVERY = 208;
// The back office (shell/back_office_resources.cpp): the product view 8 and its
// two lists, the settings window, its password prompt and pages, the summary
// view 9's page and the sync view 10.
constexpr UINT IDD_DLG_PRODUCT_MAIN = 170;
constexpr UINT IDD_DLG_PRODUCT_MANAGER = 171;           // the report list 1049
constexpr UINT IDD_DLG_STOCK_ALLOCATION_MANAGER = 172;  // the report list 1049
constexpr UINT IDD_DLG_CHANGE_PRODUCT_STOCK = 173;
constexpr UINT IDD_DLG_CONFIRM_RECEIVE_STOCK = 175;
constexpr UINT IDD_DLG_SETTING = 138;
constexpr UINT IDD_DLG_CHECK_SET_PWD = 157;  // "请输入密码": the password edit 1019, OK and Cancel
constexpr UINT IDD_DLG_SET_BASIC = 188;
constexpr UINT IDD_DLG_SYNC_SET = 145;              // the sync-time picker 1033
constexpr UINT IDD_DLG_ORDER_BILL_PRINT_SET = 144;  // also the recharge bill's page
constexpr UINT IDD_DLG_PRINTER_MANAGER = 186;       // the report list 1013
constexpr UINT IDD_DLG_SET_PRINTER = 185;
constexpr UINT IDD_DLG_SUMMARY_MAIN = 155;       // the pay main view's template
constexpr UINT IDD_DLG_SUMMARY_LOCAL_PAY = 169;  // the date pickers 1009 and 1010
constexpr UINT IDD_DLG_SYNC_MAIN = 154;

// Menus (the views' context menus).
constexpr UINT IDR_MENU_ORDER_LIST = 133;  // "订单右键菜单"
constexpr UINT IDR_MENU_PRODUCT = 134;     // "商品管理右键菜单"
constexpr UINT IDR_MENU_STOCK = 135;       // "stock manaer"
constexpr UINT IDR_MENU_ROOM = 136;        // "房间右键菜单"

// System menu item of the about box.
constexpr UINT IDM_ABOUTBOX = 16;

// Registers every resource above on the program's module; once per process.
void RegisterCashierResources();
