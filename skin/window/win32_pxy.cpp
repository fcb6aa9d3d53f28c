// The window proxy bound to one window handle: each operation the abstract
// proxy leaves open is a thin call on that window.
#include "skin/window/win32_pxy.h"

#include "skin/toolkit/qv_window_helpers.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_data.h"

namespace {

// The window rectangle's top-left in screen coordinates.
bool WindowOrigin(HWND hwnd, POINT* origin) {
  RECT r{};
  // On a null handle or a failed look-up the caller's point stays unwritten, so its value may be
  // read only after a true answer.
  if (!hwnd || !GetWindowRect(hwnd, &r)) return false;
  *origin = POINT{r.left, r.top};
  return true;
}

}  // namespace

CQVSWin32Pxy::CQVSWin32Pxy(CQVSSet* set, HWND hwnd, const wchar_t* pxyId)
    : CQVSWndPxy(set, pxyId), m_hWnd(hwnd) {}
// The script object lets go while the proxy can still stop its script timers.
CQVSWin32Pxy::~CQVSWin32Pxy() { ReleaseDispatchPxy(); }

BOOL CQVSWin32Pxy::IsPxyValid() { return IsWindow(m_hWnd); }

// The window procedure has run by the time this returns, and it may have changed or even destroyed
// the window.
LRESULT CQVSWin32Pxy::SendPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CQVSWin32Pxy::PostPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(m_hWnd, message, wParam, lParam);
}

UINT_PTR CQVSWin32Pxy::SetPxyTimer(UINT_PTR id, UINT elapse) { return SetTimer(m_hWnd, id, elapse, nullptr); }
BOOL CQVSWin32Pxy::KillPxyTimer(UINT_PTR id) { return KillTimer(m_hWnd, id); }
BOOL CQVSWin32Pxy::GetPxyClientRect(RECT* rect) { return GetClientRect(m_hWnd, rect); }
BOOL CQVSWin32Pxy::GetPxyWindowRect(RECT* rect) { return GetWindowRect(m_hWnd, rect); }

// SWP_NOZORDER is added to the flags, so the null insert-after handle is ignored and the window
// keeps its place in the stack.
BOOL CQVSWin32Pxy::SetPxyWindowPos(int x, int y, int cx, int cy, UINT flags) {
  return SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, flags | SWP_NOZORDER);
}

// The window rectangle in skin coordinates. Its corners in window
// coordinates are (0, 0) and its size, so one look-up of the rectangle serves
// where converting each screen corner would ask for the window's origin again.
BOOL CQVSWin32Pxy::GetSkinRect(RECT* rect) {
  RECT window{};
  if (!rect || !GetWindowRect(m_hWnd, &window)) return FALSE;
  // A window from (100, 50) to (400, 250) on the screen starts here as (0, 0) and (300, 200),
  // before the skin conversion.
  POINT topLeft{0, 0}, bottomRight{window.right - window.left, window.bottom - window.top};
  WindowToSkinPoint(&topLeft);
  WindowToSkinPoint(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  return TRUE;
}

BOOL CQVSWin32Pxy::GetSkinSize(SIZE* size) {
  RECT r{};
  if (!size || !GetWindowRect(m_hWnd, &r)) return FALSE;
  *size = SIZE{r.right - r.left, r.bottom - r.top};
  return TRUE;
}

BOOL CQVSWin32Pxy::SetSkinSize(int cx, int cy) {
  return SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE);
}

BOOL CQVSWin32Pxy::GetViewOrigin(POINT* origin) {
  if (!origin) return FALSE;
  *origin = POINT{0, 0};
  return TRUE;
}

BOOL CQVSWin32Pxy::GetViewRect(RECT* rect) {
  if (!rect || !GetWindowRect(m_hWnd, rect)) return FALSE;
  ConvertCorners(rect, &CQVSWndPxy::ScreenToWindow);
  return TRUE;
}

BOOL CQVSWin32Pxy::GetScrollOrigin(POINT* origin) {
  if (!origin) return FALSE;
  *origin = POINT{0, 0};
  return TRUE;
}

BOOL CQVSWin32Pxy::PxyClientToScreen(POINT* pt) { return ClientToScreen(m_hWnd, pt); }

// Window coordinates count from the outer frame's corner: with the window at (100, 50), the screen
// point (130, 90) becomes (30, 40).
BOOL CQVSWin32Pxy::ScreenToWindow(POINT* pt) {
  POINT origin;
  if (!pt || !WindowOrigin(m_hWnd, &origin)) return FALSE;
  pt->x -= origin.x;
  pt->y -= origin.y;
  return TRUE;
}

BOOL CQVSWin32Pxy::WindowToScreen(POINT* pt) {
  POINT origin;
  if (!pt || !WindowOrigin(m_hWnd, &origin)) return FALSE;
  pt->x += origin.x;
  pt->y += origin.y;
  return TRUE;
}

// Goes by way of the screen: if client (0, 0) lies at screen (108, 80) and the window at (100,
// 50), the result is (8, 30). Should the second step fail, *pt is already in screen coordinates.
BOOL CQVSWin32Pxy::ClientToWindow(POINT* pt) {
  if (!pt || !ClientToScreen(m_hWnd, pt)) return FALSE;
  return ScreenToWindow(pt);
}

// Takes the screen position of client (0, 0) off the point's own: window (8, 30) becomes screen
// (108, 80), less (108, 80), so (0, 0).
BOOL CQVSWin32Pxy::WindowToClient(POINT* pt) {
  POINT client{0, 0};
  if (!pt || !WindowToScreen(pt) || !ClientToScreen(m_hWnd, &client)) return FALSE;
  pt->x -= client.x;
  pt->y -= client.y;
  return TRUE;
}

BOOL CQVSWin32Pxy::IsPxyIconic() { return IsIconic(m_hWnd); }
BOOL CQVSWin32Pxy::IsPxyZoomed() { return IsZoomed(m_hWnd); }
BOOL CQVSWin32Pxy::IsChildWindow() { return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0; }

// A child placed right under the desktop has no parent in the window layer's
// answer, so the shared helper asks for it directly.
BOOL CQVSWin32Pxy::IsInForeground() { return QvIsWindowActive(m_hWnd) ? TRUE : FALSE; }

HWND CQVSWin32Pxy::FindChildWindow(const wchar_t* name, int id) {
  // An id of 0 means none given. A non-zero id is tried first, and the name is used only when no
  // child has that id.
  if (id != 0) {
    if (HWND item = GetDlgItem(m_hWnd, id)) return item;
  }
  if (!name || !*name) return nullptr;
  return QvFindChildWindow(m_hWnd, name, 0);
}

HWND CQVSWin32Pxy::GetParentWindow() { return GetParent(m_hWnd); }
BOOL CQVSWin32Pxy::HasBorder() { return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_BORDER) != 0; }
BOOL CQVSWin32Pxy::HasClientEdge() { return (GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0; }
BOOL CQVSWin32Pxy::HasHScroll() { return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_HSCROLL) != 0; }
BOOL CQVSWin32Pxy::HasVScroll() { return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VSCROLL) != 0; }
BOOL CQVSWin32Pxy::IsPxyEnabled() { return IsWindowEnabled(m_hWnd); }
// The result is non-zero if the window was disabled before the call; it does not report success.
BOOL CQVSWin32Pxy::EnablePxy(BOOL enable) { return EnableWindow(m_hWnd, enable); }
// Needs each ancestor visible too, while HasVisibleStyle looks at this window's own style bit
// alone.
BOOL CQVSWin32Pxy::IsPxyVisible() { return IsWindowVisible(m_hWnd); }
BOOL CQVSWin32Pxy::HasVisibleStyle() { return (GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0; }
BOOL CQVSWin32Pxy::ShowPxy(int showCommand) { return ShowWindow(m_hWnd, showCommand); }
// GetFocus gives null when no window of this thread has the focus, which would match an unbound
// proxy without the handle test.
BOOL CQVSWin32Pxy::HasPxyFocus() { return m_hWnd && GetFocus() == m_hWnd; }
int CQVSWin32Pxy::GetPxyTextLength() { return GetWindowTextLengthW(m_hWnd); }
int CQVSWin32Pxy::GetPxyText(wchar_t* buffer, int size) { return GetWindowTextW(m_hWnd, buffer, size); }
BOOL CQVSWin32Pxy::SetPxyText(const wchar_t* text) { return SetWindowTextW(m_hWnd, text); }
HDC CQVSWin32Pxy::GetPxyWindowDC() { return GetWindowDC(m_hWnd); }
int CQVSWin32Pxy::ReleasePxyDC(HDC dc) { return ReleaseDC(m_hWnd, dc); }

void CQVSWin32Pxy::SetPxyFont(HFONT font, BOOL redraw) {
  // The window does not copy the font, so the handle must outlive its use there.
  SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), LOWORD(redraw));
}

BOOL CQVSWin32Pxy::InvalidatePxyRect(const RECT* rect, BOOL erase) {
  // InvalidateRect with a null handle would repaint every window on the screen.
  if (!m_hWnd) return FALSE;
  return InvalidateRect(m_hWnd, rect, erase);
}

BOOL CQVSWin32Pxy::UpdatePxyWindow() { return UpdateWindow(m_hWnd); }

// An explicitly set receiver wins, then a child's parent, and otherwise the window itself.
HWND CQVSWin32Pxy::GetNotifyWnd() {
  if (m_hwndNotify) return m_hwndNotify;
  if (IsChildWindow()) {
    if (HWND parent = GetParent(m_hWnd)) return parent;
  }
  return m_hWnd;
}

LRESULT CQVSWin32Pxy::SendCommand(UINT id, UINT code) {
  // The id goes in the low word and the code in the high word: id 5 with code 1 gives 0x00010005.
  // The message goes to this very window, not to its parent.
  return SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CQVSWin32Pxy::SendCommandNotify(UINT code) {
  return SendCommand(static_cast<UINT>(GetDlgCtrlID(m_hWnd)), code);
}

void CQVSWin32Pxy::ClientRectToWindow(RECT* rect) { ConvertCorners(rect, &CQVSWndPxy::ClientToWindow); }
