// The control element instance's placement: its size from the control, the
// control moved to the element's area and shown, hidden and enabled with it.
#include <wchar.h>

#include "skin/elements/draw_ctrl.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The combo box's window height is its closed field; the height it was
// created with is its drop-down, which a placement must not take away.
bool IsComboBox(HWND hwnd) {
  // A failed call returns 0, so a null or dead handle counts as no combo box. Window class names
  // ignore case, hence the case-blind compare.
  wchar_t cls[32] = {};
  return GetClassNameW(hwnd, cls, 32) > 0 && wcscasecmp(cls, L"ComboBox") == 0;
}

}  // namespace

// Each axis is settled on its own, and the first source that answers wins: the written size, the
// window skin's size, then the control itself. Only an auto axis goes past the first source. With
// a written width of 120 and an auto height, the width stays 120 while the height is looked up
// further.
int CQVSDrawElementCtrlInst::GetFixedSize(CQVSInstHost* /*proxy*/, HDC dc, const RECT* /*rect*/,
                                          BOOL autoWidth, BOOL* widthFixed, int* width, BOOL autoHeight,
                                          BOOL* heightFixed, int* height) {
  // PlaceCtrl reads these two flags later, so they are reset here; otherwise an earlier
  // measurement of an unskinned window would still count after the control got a skin.
  m_bWidthFromSkin = TRUE;
  m_bHeightFromSkin = TRUE;
  CQVSDrawElementCtrl* def = CtrlDef();
  if (def == nullptr) return QVS_E_NOTSUPPORTED;
  int w = 0, h = 0;
  // Only the written sizes are fixed here; the window skin's count for the auto flags below.
  BOOL wFixed = def->CQVSDrawElement::GetFixedWidth(&w) ? TRUE : FALSE;
  BOOL hFixed = def->CQVSDrawElement::GetFixedHeight(&h) ? TRUE : FALSE;
  const BOOL wantWidth = autoWidth && !wFixed, wantHeight = autoHeight && !hFixed;
  if (wantWidth || wantHeight) {
    int size = 0;
    // A skin size of 0 or less counts as no answer and leaves the axis open for the control.
    if (wantWidth && def->GetWindowSkinSize(false, &size) && size > 0) w = size, wFixed = TRUE;
    if (wantHeight && def->GetWindowSkinSize(true, &size) && size > 0) h = size, hFixed = TRUE;
  }
  const BOOL stillWidth = autoWidth && !wFixed, stillHeight = autoHeight && !hFixed;
  // The control is looked up only when an axis is still open, and FindCtrl does not create one.
  // With nothing found, the axis stays unfixed.
  if ((stillWidth || stillHeight) && FindCtrl()) {
    CQVSCtrlInst* hosted =
        m_pWndless != nullptr ? m_pWndless->GetInstance() : g_qvsWndMang.FindSkinInst(m_hWnd);
    if (hosted != nullptr) {
      // The minimum sizes are read after this call because it works them out for the given device
      // context.
      hosted->CalcMinMaxSize(dc);
      if (stillWidth) w = hosted->GetMinWidth(), wFixed = TRUE;
      if (stillHeight) h = hosted->GetMinHeight(), hFixed = TRUE;
    } else if (m_hWnd != nullptr) {
      // A window the engine does not skin keeps the size it has.
      RECT own{};
      GetWindowRect(m_hWnd, &own);
      // Clearing the flag makes PlaceCtrl keep the window's own width instead of stretching it to
      // the area.
      if (stillWidth) w = Width(own), wFixed = TRUE, m_bWidthFromSkin = FALSE;
      if (stillHeight) h = Height(own), hFixed = TRUE, m_bHeightFromSkin = FALSE;
    }
  }
  if (widthFixed) *widthFixed = wFixed;
  if (heightFixed) *heightFixed = hFixed;
  // An axis that stayed open leaves the caller's value untouched, so callers must check the fixed
  // flag first.
  if (wFixed && width) *width = w;
  if (hFixed && height) *height = h;
  return QVS_OK;
}

int CQVSDrawElementCtrlInst::RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                                         const wchar_t* part, int hintX, int hintY, DWORD placement,
                                         int extra) {
  const int result =
      CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
  // If the base fails, the control stays where it was.
  if (result != QVS_OK) return result;
  LookupCtrl();
  PlaceCtrl(IsVisible());
  return result;
}

void CQVSDrawElementCtrlInst::AdjustPosition() {
  LookupCtrl();
  PlaceCtrl(IsVisible());
}

void CQVSDrawElementCtrlInst::PlaceCtrl(BOOL visible) {
  CQVSWndPxy* host = m_pCtrl != nullptr ? QvsPxyOf(m_pCtrl->GetProxy()) : nullptr;
  if (m_pWndless != nullptr) {
    int x = m_rcArea.left, y = m_rcArea.top;
    // The area is in skin coordinates; without a host the values are passed on unconverted.
    if (host != nullptr) host->SkinToWindow(&x, &y);
    CQVSWndPanel* panel = host != nullptr ? host->GetPanel() : nullptr;
    if (panel != nullptr)
      panel->SetWndlessPos(m_pWndless, static_cast<HWND>(nullptr), x, y, Width(m_rcArea), Height(m_rcArea),
                           SWP_NOZORDER);
    else
      m_pWndless->SetViewRect(x, y, Width(m_rcArea), Height(m_rcArea), SWP_NOZORDER);
    // The negations reduce both values to true or false, so differing nonzero values still compare
    // equal and ShowPxy runs only on a real change.
    if (!m_pWndless->HasVisibleStyle() != !visible) m_pWndless->ShowPxy(visible ? SW_SHOW : SW_HIDE);
  }
  if (m_hWnd == nullptr || !IsWindow(m_hWnd)) return;
  RECT area = m_rcArea;
  // A child window is positioned in its parent's client coordinates, unlike the windowless case
  // above.
  if (host != nullptr) host->SkinToClient(&area);
  RECT own{};
  GetWindowRect(m_hWnd, &own);
  // For an area 200 wide and a window 80 wide, the result is 200 normally and 80 when GetFixedSize
  // took the width from the window.
  const int cx = m_bWidthFromSkin ? Width(area) : Width(own);
  const int cy = m_bHeightFromSkin && !IsComboBox(m_hWnd) ? Height(area) : Height(own);
  // SWP_FRAMECHANGED makes the window recalculate its frame even when its size stays the same.
  SetWindowPos(m_hWnd, nullptr, area.left, area.top, cx, cy, SWP_FRAMECHANGED | SWP_NOZORDER);
  ShowAsElement(visible);
}

void CQVSDrawElementCtrlInst::ShowAsElement(BOOL visible) {
  // The element's own visibility is not enough: an element laid out with no width or height hides
  // its window too.
  const bool show = visible && !IsRectEmpty(&m_rcArea);
  if (show != (IsWindowVisible(m_hWnd) != FALSE)) ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
}

BOOL CQVSDrawElementCtrlInst::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                            const RECT* within) {
  const BOOL result = CQVSDrawElementInst::SetMouseState(proxy, mouseState, x, y, update, within);
  CheckWindowVisible();
  return result;
}

void CQVSDrawElementCtrlInst::CheckWindowVisible() {
  const CQVSDrawElementCtrl* def = CtrlDef();
  if (def == nullptr) return;
  if (!FindCtrl()) {
    // A missing windowless control is passed over silently; only a missing window is logged.
    if (!def->m_bWndless)
      CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSDrawElementCtrlInst::CheckWindowVisible", __LINE__,
                     L"lement=%s,wndname=%s,ctrlid=%d not find\n", GetName(), def->m_strText.GetString(),
                     def->m_nWndId);
    return;
  }
  if (m_pWndless != nullptr) {
    if (!m_pWndless->HasVisibleStyle() != !IsVisible()) m_pWndless->ShowPxy(IsVisible() ? SW_SHOW : SW_HIDE);
    // The enable state is passed on here for a windowless control only; the window branch below
    // changes visibility alone.
    m_pWndless->EnablePxy(def->m_bEnable ? TRUE : FALSE);
    return;
  }
  if (IsWindow(m_hWnd)) ShowAsElement(IsVisible());
}
