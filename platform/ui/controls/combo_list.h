// Internal: how a combo box and its "ComboLBox" list talk. The list is a
// top-level popup made with the combo box's handle as its creation
// parameter; while it is dropped it holds the capture and reports the
// user's pick or cancel to the combo box.
#pragma once

#include "platform/ui/window.h"

namespace ui::controls {

constexpr UINT kComboListPicked = 0x01B8;  // list -> combo: wParam the item clicked
constexpr UINT kComboListCancel = 0x01B9;  // list -> combo: a click outside, or the capture lost

}  // namespace ui::controls
