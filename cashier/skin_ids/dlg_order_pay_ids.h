// The pay view: the order's lines and amounts, the price editing, the
// received amount with its keypad, and the buttons of the pay kinds.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_order_pay {

inline constexpr wchar_t kWindow[] = L"DlgOrderPay";

// Controls.
inline constexpr int kEditDiscount = 1014;  // discount in percent
inline constexpr int kEditTotal = 1015;     // the order's new total in yuan
inline constexpr int kEditReceived = 1019;  // amount received in yuan
// The order lines grid is created by the view itself with this id; the skin
// only places it, at kGridPlace.
inline constexpr int kGridLines = 1012;
inline constexpr PlacedControl kPlaced[] = {{kGridLines, Made::kLinesGrid}};

// Elements.
inline constexpr wchar_t kMsgText[] = L"group_top/msg";
inline constexpr wchar_t kSubjectText[] = L"group_left/subject";
inline constexpr wchar_t kGridPlace[] = L"group_left/grid";  // where the order lines grid stands
inline constexpr wchar_t kTotalText[] = L"group_left/left2/line1_total/txt_total";         // order price
inline constexpr wchar_t kPaidText[] = L"group_left/left2/line1_paid/txt_paid";            // paid so far
inline constexpr wchar_t kProductText[] = L"group_right/line1/line1_product/txt_product";  // product total
inline constexpr wchar_t kChangeText[] = L"group_right/line1/line1_change/txt_change";
inline constexpr wchar_t kRequireText[] = L"group_right/line1/line1_require/txt_require";  // still due
// Price editing, shown only while the order can be paid; the fixed price otherwise.
inline constexpr wchar_t kPriceEdit[] = L"group_right/line1/line1_price/edit_price";
inline constexpr wchar_t kDiscountEdit[] = L"group_right/line1/line1_price/edit_discount";
inline constexpr wchar_t kOffChangeButton[] = L"group_right/line1/line1_price/btn_offchange";
inline constexpr wchar_t kPriceText[] = L"group_right/line1/line1_price/txt_price";
// The received amount as an edit while the order can be paid, as text after.
inline constexpr wchar_t kReceiveEdit[] = L"group_right/line1/line1_receive/edit_receive";
inline constexpr wchar_t kReceiveText[] = L"group_right/line1/line1_receive/txt_receive";

// Keypad keys (elements): each types into the received-amount edit.
inline constexpr wchar_t kKey0[] = L"group_right/keypad/key_0";
inline constexpr wchar_t kKey1[] = L"group_right/keypad/key_1";
inline constexpr wchar_t kKey2[] = L"group_right/keypad/key_2";
inline constexpr wchar_t kKey3[] = L"group_right/keypad/key_3";
inline constexpr wchar_t kKey4[] = L"group_right/keypad/key_4";
inline constexpr wchar_t kKey5[] = L"group_right/keypad/key_5";
inline constexpr wchar_t kKey6[] = L"group_right/keypad/key_6";
inline constexpr wchar_t kKey7[] = L"group_right/keypad/key_7";
inline constexpr wchar_t kKey8[] = L"group_right/keypad/key_8";
inline constexpr wchar_t kKey9[] = L"group_right/keypad/key_9";
inline constexpr wchar_t kKeyDot[] = L"group_right/keypad/key_dot";
inline constexpr wchar_t kKeyClear[] = L"group_right/keypad/key_clear";
inline constexpr wchar_t kKeyBack[] = L"group_right/keypad/key_back";
inline constexpr wchar_t kKeyPay[] = L"group_right/keypad/key_pay";  // cash payment of what was typed

// Commands.
inline constexpr int kCmdCash = 32785;          // cash payment (OK while the order can be paid)
inline constexpr int kCmdCashReceived = 32887;  // cash payment, enabled once an amount was received
inline constexpr int kCmdCashDialog = 32952;    // cash booked in the cloud through the cash pay dialog
inline constexpr int kCmdCustomerPay = 32811;   // member card
inline constexpr int kCmdPointPay = 32962;      // points
inline constexpr int kCmdCardPay = 32786;       // coupon
inline constexpr int kCmdWeixinPay = 32787;     // WeChat pay code
inline constexpr int kCmdAlipayBarPay = 32788;  // Alipay pay code
inline constexpr int kCmdOffChange = 32956;     // drop the fraction of a yuan
inline constexpr int kCmdReturn = 32855;        // back to the order view
inline constexpr int kCmdDigit0 = 32869;        // digits '0' to '9': kCmdDigit0 + digit
inline constexpr int kCmdDigit9 = 32878;
inline constexpr int kCmdDecimal = 32883;
inline constexpr int kCmdClear = 32879;  // empties the received-amount edit
inline constexpr int kCmdBackspace = 32880;

inline constexpr int kControls[] = {kEditDiscount, kEditTotal, kEditReceived};
inline constexpr const wchar_t* kElements[] = {kMsgText,
                                               kSubjectText,
                                               kGridPlace,
                                               kTotalText,
                                               kPaidText,
                                               kProductText,
                                               kChangeText,
                                               kRequireText,
                                               kPriceEdit,
                                               kDiscountEdit,
                                               kOffChangeButton,
                                               kPriceText,
                                               kReceiveEdit,
                                               kReceiveText,
                                               kKey0,
                                               kKey1,
                                               kKey2,
                                               kKey3,
                                               kKey4,
                                               kKey5,
                                               kKey6,
                                               kKey7,
                                               kKey8,
                                               kKey9,
                                               kKeyDot,
                                               kKeyClear,
                                               kKeyBack,
                                               kKeyPay};
inline constexpr int kCommands[] = {
    kCmdCash,       kCmdCashReceived, kCmdCashDialog, kCmdCustomerPay, kCmdPointPay,   kCmdCardPay,
    kCmdWeixinPay,  kCmdAlipayBarPay, kCmdOffChange,  kCmdReturn,      kCmdDigit0,     kCmdDigit0 + 1,
    kCmdDigit0 + 2, kCmdDigit0 + 3,   kCmdDigit0 + 4, kCmdDigit0 + 5,  kCmdDigit0 + 6, kCmdDigit0 + 7,
    kCmdDigit0 + 8, kCmdDigit9,       kCmdDecimal,    kCmdClear,       kCmdBackspace};
inline constexpr const wchar_t* kKeypad[] = {kKey0, kKey1, kKey2, kKey3,   kKey4,     kKey5,    kKey6,
                                             kKey7, kKey8, kKey9, kKeyDot, kKeyClear, kKeyBack, kKeyPay};
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"pay.xml", Placement::kView,
                                    kControls, kElements,   kCommands,  {},
                                    {},        kKeypad,     kPlaced};

}  // namespace cashier::skin_ids::dlg_order_pay
