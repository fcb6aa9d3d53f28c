// The dialog that confirms with the cloud that one stock allocation arrived.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_confirm_receive_stock {

inline constexpr wchar_t kWindow[] = L"DlgConfirmReceiveStock";

// Elements.
inline constexpr wchar_t kProductText[] = L"line1/line11/product";
inline constexpr wchar_t kBatchNumberText[] = L"line1/line12/batchnumber";
inline constexpr wchar_t kCountText[] = L"line1/line13/count";
// Commands.
inline constexpr int kCmdOk = 1;  // submit the confirmation
inline constexpr int kCmdCancel = 2;

inline constexpr const wchar_t* kElements[] = {kProductText, kBatchNumberText, kCountText};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"product.xml", Placement::kOwnSize,
                                    {}, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_confirm_receive_stock
