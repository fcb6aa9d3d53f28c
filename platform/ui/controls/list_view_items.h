// The list view's item and column messages (LVM_ values), answered as
// Windows answers them. Not for callers.
#pragma once

#include "platform/ui/controls/list_view_internal.h"

namespace ui::controls::list_view {

// The LVM_ messages on rows, columns, sorting and finding; handled is false
// for a message that is not one of them.
LRESULT ItemMessage(HWND hwnd, ListView& lv, UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);

// Width of a column's widest text (and its header text with useHeader).
int AutoWidth(HWND hwnd, const ListView& lv, int column, bool useHeader);

}  // namespace ui::controls::list_view
