/*
 * Sends text to the focused window by one of three routes, and asks the skin's own edit object
 * whether a field is fully selected.
 */
#include "cashier/tests/support/field_entry.h"

#include "platform/ui/controls/clipboard.h"
#include "skin/window/wnd_pxy.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "testing/ui/ui_input.h"

namespace cashier::tilltest {

void EnterText(EntryWay way, const std::wstring& text) {
  switch (way) {
    case EntryWay::kTyped: pelk::testing::TypeText(text); break;
    case EntryWay::kKeyed:
      // The mask drops the shift state held in the high byte, so L'A' and L'a' press the same
      // unshifted key.
      for (wchar_t ch : text) pelk::testing::Key(static_cast<WORD>(::VkKeyScanW(ch) & 0xFF));
      break;
    case EntryWay::kPasted:
      // The clipboard changes at once but Ctrl+V arrives later, so a second paste before the loop
      // turns would replace the first one's text.
      ui::SetClipboardText(nullptr, text);
      pelk::testing::KeyDown(VK_CONTROL);
      pelk::testing::Key('V');
      pelk::testing::KeyUp(VK_CONTROL);
      break;
  }
}

const char* EntryWayName(EntryWay way) {
  switch (way) {
    case EntryWay::kTyped: return "typed";
    case EntryWay::kKeyed: return "keyed";
    case EntryWay::kPasted: return "pasted";
  }
  return "";
}

bool AllSelected(HWND edit) {
  auto* control = dynamic_cast<CQVSEditCtrl*>(QvsFindPxyByHwnd(edit));
  if (control == nullptr) return false;
  POINT start{}, end{};
  control->GetSelection(&start, &end);
  const LRESULT length = ::SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
  return start.x == 0 && start.y == 0 && end.y == 0 && end.x == length;
}

}  // namespace cashier::tilltest
