// The window data's life, the previous window procedure, the requests it
// makes to the proxy's deferred update, and what it reads of its skin.
// Attachment and detachment are in wnd_data_attach.cpp, the menu bar in
// wnd_data_menu.cpp, part rectangles, region and size limits in
// wnd_data_parts.cpp.
#include "skin/window/wnd_data.h"

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

COLORREF g_clrQvsMenu3DLight = RGB(233, 232, 220);
COLORREF g_clrQvsMenu3DShadow = RGB(172, 168, 153);

CQVSWndData::CQVSWndData(CQVSSet* set, HWND hwnd, BOOL skinChildren) : CQVSWin32Pxy(set, hwnd, nullptr) {
  // The two values differ by 0x40, the bit SkinChildWindow tests before it skins a child.
  m_dwFlags = skinChildren ? 0x842 : 0x802;
}

CQVSWndData::~CQVSWndData() {
  if (m_hBackgroundBrush) DeleteObject(m_hBackgroundBrush);
}

void CQVSWndData::SetScrollBarState(std::unique_ptr<tagQVSSBSTATE> state) {
  m_pScrollBarState = std::move(state);
}

LRESULT CQVSWndData::CallOldWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a panel, or with one that has no earlier procedure, the message falls to the system
  // default. CallWindowProcW is needed because the stored value may be a handle for ANSI/Unicode
  // conversion rather than a plain function address.
  WNDPROC previous = m_pPanel ? m_pPanel->GetSuperProc() : nullptr;
  if (previous) return CallWindowProcW(previous, m_hWnd, message, wParam, lParam);
  return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CQVSWndData::CallOldWndProcHidden(UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
  const bool visible = (style & WS_VISIBLE) != 0;
  // Taken off for the call only, so the previous procedure paints nothing.
  if (visible) SetWindowLongPtrW(m_hWnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
  const LRESULT result = CallOldWndProc(message, wParam, lParam);
  // The style is read afresh because the call may have changed other bits; only WS_VISIBLE is put
  // back.
  if (visible) SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | WS_VISIBLE);
  return result;
}

void CQVSWndData::SetDialogResult(LRESULT value) {
  // That slot exists in dialog windows only; elsewhere the same offset would hit extra bytes of
  // another meaning, or none.
  if (GetCtrlType() == QVS_TYPE_DIALOG) SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, value);
}

bool CQVSWndData::StillSkins(HWND hwnd, const CQVSWndData* data) {
  // Only the address of data is compared. An unskinned window yields null, so a null data would
  // match it.
  return dynamic_cast<const CQVSWndData*>(g_qvsWndMang.FindPxy(hwnd)) == data;
}

void CQVSWndData::RequestFullRedraw() {
  MarkFullRedraw();
  AddWholeDirty();
  PostRedraw();
}

void CQVSWndData::RequestFullRelayout(BOOL countLayout) {
  if (countLayout) ++m_nContentChanges;
  RequestUpdate(QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT, nullptr, TRUE, FALSE, TRUE, FALSE);
}

int CQVSWndData::GetCtrlType() const {
  const CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl ? static_cast<int>(ctrl->GetType()) : QVS_TYPE_OTHER;
}

BOOL CQVSWndData::IsTransparent() {
  const CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl != nullptr && ctrl->m_bTransparent;
}

// This and the four tests below read the styles AttachWindow cached, not the live window: they
// answer FALSE before attachment, and code that changes a style must refresh the cache.
BOOL CQVSWndData::IsChildWindow() { return (m_dwStyle & WS_CHILD) != 0; }
BOOL CQVSWndData::HasBorder() { return (m_dwStyle & WS_BORDER) != 0; }
BOOL CQVSWndData::HasClientEdge() { return (m_dwExStyle & WS_EX_CLIENTEDGE) != 0; }
BOOL CQVSWndData::HasHScroll() { return (m_dwStyle & WS_HSCROLL) != 0; }
BOOL CQVSWndData::HasVScroll() { return (m_dwStyle & WS_VSCROLL) != 0; }
