// Entering text into the focused field the ways a cashier does: typed (as an
// input method commits it), key by key as a scanner sends it, or pasted.
#pragma once

#include <string>

#include "platform/ui/windows_ui.h"

namespace cashier::tilltest {

enum class EntryWay { kTyped, kKeyed, kPasted };

// The input is queued: it arrives at the next turns of the loop.
void EnterText(EntryWay way, const std::wstring& text);
const char* EntryWayName(EntryWay way);

// The skin edit's whole text is selected (an empty one trivially).
bool AllSelected(HWND edit);

}  // namespace cashier::tilltest
