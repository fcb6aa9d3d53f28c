/*
 * Controls talk to their parent here through SendMessageW, which returns only after the parent's
 * handler has run, so its answer can steer what the control does next.
 */
#include "platform/ui/controls/control_common.h"

#include "platform/gdi/gdi.h"

namespace ui::controls {

void NotifyParent(HWND control, UINT code) {
  HWND parent = ::GetParent(control);
  if (parent == nullptr) return;
  // The id goes in the low word and the code in the high word, each cut to 16 bits: id 5 with code
  // 2 gives 0x00020005.
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(control)), static_cast<WORD>(code));
  ::SendMessageW(parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(control));
}

LRESULT SendNotify(HWND control, NMHDR* hdr, UINT code, HWND target) {
  hdr->hwndFrom = control;
  hdr->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
  hdr->code = code;
  HWND parent = target ? target : ::GetParent(control);
  if (parent == nullptr) return 0;
  // The receiver gets the caller's own record, so whatever it writes there is visible to the
  // caller on return.
  return ::SendMessageW(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

HBRUSH ControlColorBrush(HWND control, HDC dc, UINT ctlColorMsg) {
  const auto wParam = reinterpret_cast<WPARAM>(dc);
  const auto lParam = reinterpret_cast<LPARAM>(control);
  HWND parent = ::GetParent(control);
  if (parent != nullptr) {
    const LRESULT brush = ::SendMessageW(parent, ctlColorMsg, wParam, lParam);
    if (brush != 0) return reinterpret_cast<HBRUSH>(brush);
  }
  return reinterpret_cast<HBRUSH>(::DefWindowProcW(control, ctlColorMsg, wParam, lParam));
}

HFONT DefaultControlFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace ui::controls
