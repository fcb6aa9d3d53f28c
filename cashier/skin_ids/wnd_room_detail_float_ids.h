// The floating panel beside a table's tile while the mouse rests on it: the
// table's guest, telephone, opening time, head count, waiter and remark.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::wnd_room_detail_float {

inline constexpr wchar_t kWindow[] = L"WndRoomDetailFloat";

// Elements.
inline constexpr wchar_t kRoomText[] = L"line1/room";  // "【 %s 】" with the table's name
inline constexpr wchar_t kCustomerText[] = L"line1/line11/customer";
inline constexpr wchar_t kMobileText[] = L"line1/line12/mobile";
inline constexpr wchar_t kServiceAtText[] = L"line1/line13/serviceat";  // "%m/%d %H:%M"
inline constexpr wchar_t kPeopleCountText[] = L"line1/line14/peoplecount";
inline constexpr wchar_t kSalerText[] = L"line1/line15/saler";  // the waiter
inline constexpr wchar_t kRemarkText[] = L"line1/line16/remark";

inline constexpr const wchar_t* kElements[] = {kRoomText,        kCustomerText, kMobileText, kServiceAtText,
                                               kPeopleCountText, kSalerText,    kRemarkText};
inline constexpr SkinWindowIds kIds{kWindow, kKindOther, L"room.xml", Placement::kOwnSize,
                                    {}, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::wnd_room_detail_float
