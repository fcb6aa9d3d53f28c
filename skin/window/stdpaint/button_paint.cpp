// The skin data of standard buttons: the skin paints push buttons, check
// boxes, radio buttons and group boxes whole, and reads the checked state
// from the button.
#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/window.h"
#include "skin/window/stdpaint/std_paint.h"
#include "skin/window/wnd_panel.h"

CQVSButtonData::CQVSButtonData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSButtonData::~CQVSButtonData() = default;

std::unique_ptr<CQVSWndPxy> CQVSButtonData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSButtonData>(set, hwnd, skinChildren);
}

void CQVSButtonData::GetPxyStateBits(DWORD* bits) {
  if (!bits) return;
  CQVSWndData::GetPxyStateBits(bits);
  if (SendMessageW(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) *bits |= 0x80;
}

BOOL CQVSButtonData::OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  *result = 1;
  if (dc && dc == m_memDC.GetSafeHdc()) return TRUE;
  HWND window = lParam ? reinterpret_cast<HWND>(lParam) : WindowFromDC(dc);
  // A child asking for its background gets the button's image; the button's own erase draws nothing.
  if (dc && window != m_hWnd) PaintClient(dc, 0);
  return TRUE;
}

BOOL CQVSButtonData::OnPaint(WPARAM, LPARAM, LRESULT* result) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc && m_pPanel) m_pPanel->DrawClient(dc);
  EndPaint(m_hWnd, &ps);
  *result = 0;
  return TRUE;
}

BOOL CQVSButtonData::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != BM_SETCHECK && message != BM_SETSTATE) return FALSE;
  // The button would paint its own look: it stays hidden, the skin redraws.
  const BOOL visible = IsWindowVisible(m_hWnd);
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
  *result = CallOldWndProc(message, wParam, lParam);
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
  QvsRedrawWithStates(*this);
  if (message == BM_SETSTATE) PaintClient(nullptr, 1);
  return TRUE;
}
