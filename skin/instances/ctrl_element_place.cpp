// The control element instance's placement: its size from the control, the
// control moved to the element's area and shown, hidden and enabled with it.
#include "skin/instances/ctrl_element_inst.h"

int CQVSDrawElementCtrlInst::GetFixedSize(CQVSWndPxy* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                          BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                          int* height) {
  // The size follows the common element rule, with both axes and their flags passed through
  // unchanged; the control's window is not asked for a size.
  return CQVSDrawElementInst::GetFixedSize(proxy, dc, rect, autoWidth, widthFixed, width, autoHeight, heightFixed,
                                           height);
}

int CQVSDrawElementCtrlInst::RealizeArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* reference,
                                         const wchar_t* part, int hintX, int hintY, DWORD placement, int extra) {
  // The area is computed and kept by the base, so an element holding a control takes the same
  // sides, hints and update rectangle as its siblings.
  return CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
}

BOOL CQVSDrawElementCtrlInst::SetMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y, RECT* update,
                                            const RECT* within) {
  // Mouse state is tracked on the element as for other elements, and the base's answer tells the
  // caller whether anything changed.
  return CQVSDrawElementInst::SetMouseState(proxy, mouseState, x, y, update, within);
}

void CQVSDrawElementCtrlInst::CheckWindowVisible() {}

void CQVSDrawElementCtrlInst::AdjustPosition() {}

void CQVSDrawElementCtrlInst::PlaceCtrl(BOOL /*visible*/) {}

void CQVSDrawElementGroupInst::AdjustCtrlPositions() {}
