// What every standard control shares: telling its parent (WM_COMMAND codes,
// WM_NOTIFY records), asking its parent for colours before painting, its font,
// and its state kept behind the first extra pointer of the window.
#pragma once

#include "platform/ui/window.h"

namespace ui::controls {

// WM_COMMAND to the parent: MAKEWPARAM(id, code) and the control's handle.
void NotifyParent(HWND control, UINT code);

// WM_NOTIFY to the parent (or to target when given), with hdr's hwndFrom,
// idFrom and code filled in; returns the answer (0 without a parent).
LRESULT SendNotify(HWND control, NMHDR* hdr, UINT code, HWND target = nullptr);

// The brush a control paints its background with: WM_CTLCOLOR* (ctlColorMsg)
// sent to the parent, which may also set the DC's colours; when the parent
// answers no brush, the default colours and brush.
HBRUSH ControlColorBrush(HWND control, HDC dc, UINT ctlColorMsg);

// The font a control draws with until WM_SETFONT gives it one.
HFONT DefaultControlFont();

// Control state behind the first extra pointer (the class's cbWndExtra holds
// at least sizeof(void*)). Attach at WM_NCCREATE, Detach at WM_NCDESTROY.
template <class State>
State* GetState(HWND control) {
  return reinterpret_cast<State*>(::GetWindowLongPtrW(control, 0));
}
template <class State>
State* AttachState(HWND control, State* state) {
  ::SetWindowLongPtrW(control, 0, reinterpret_cast<LONG_PTR>(state));
  return state;
}
template <class State>
void DetachState(HWND control) {
  delete GetState<State>(control);
  ::SetWindowLongPtrW(control, 0, 0);
}

}  // namespace ui::controls
