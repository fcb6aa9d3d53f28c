/*
 * Keeps an off-screen 32-bit image and shows it as a layered window. The constructor makes the
 * image; UpdateImage has the owner paint into it through DrawImage, then hands it to the system at
 * the window's current rectangle, so moving the window comes before updating it. The owner is only
 * pointed to, not owned, and must outlive any drawing.
 */
#include "skin/window/ctrlbase/drag_wnd.h"

#include "platform/win/module.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

CQVSDragWnd::CQVSDragWnd(CQVSWndPxy* owner) : m_bLayeredSupported(g_bQvsLayeredSupported), m_pOwner(owner) {
  RegisterWndClass(::GetModuleHandleW(nullptr));
  m_hMemDC = ::CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = QVS_DRAGWND_IMAGE_SIZE;
  info.bmiHeader.biHeight = QVS_DRAGWND_IMAGE_SIZE;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = QVS_DRAGWND_IMAGE_SIZE * QVS_DRAGWND_IMAGE_SIZE * 4;
  m_hDib = ::CreateDIBSection(m_hMemDC, &info, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
  // The DC's first bitmap is kept because the destructor has to select it back: a bitmap can't be
  // deleted while a DC still holds it.
  if (m_hMemDC != nullptr && m_hDib != nullptr) m_hOldBitmap = ::SelectObject(m_hMemDC, m_hDib);
}

CQVSDragWnd::~CQVSDragWnd() {
  if (m_hMemDC != nullptr) {
    if (m_hOldBitmap != nullptr) ::SelectObject(m_hMemDC, m_hOldBitmap);
    ::DeleteDC(m_hMemDC);
  }
  if (m_hDib != nullptr) ::DeleteObject(m_hDib);
  // CQVWnd's destructor destroys the window.
}

LRESULT CQVSDragWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      // The picture reaches the screen through UpdateLayeredWindow only.
      PAINTSTRUCT ps;
      ::BeginPaint(m_hWnd, &ps);
      ::EndPaint(m_hWnd, &ps);
      // BeginPaint and EndPaint mark the window as painted; without them WM_PAINT would keep
      // coming.
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
  }
}

int CQVSDragWnd::DrawImage(HDC dc, const RECT* rect) {
  return m_pOwner != nullptr ? m_pOwner->OnPxyDrawDragImage(dc, rect) : 0;
}

void CQVSDragWnd::UpdateImage() {
  // Does nothing until the popup has been created.
  if (m_hWnd == nullptr) return;
  PAINTSTRUCT ps;
  HDC paintDC = ::BeginPaint(m_hWnd, &ps);
  RECT window{};
  RECT client{};
  ::GetWindowRect(m_hWnd, &window);
  ::GetClientRect(m_hWnd, &client);
  DrawImage(m_hMemDC, &client);
  POINT position{window.left, window.top};
  SIZE size{window.right - window.left, window.bottom - window.top};
  POINT source{0, 0};
  // The constant alpha scales each pixel's own: an opaque pixel shows at 120/255, about 47
  // percent.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, QVS_DRAGWND_IMAGE_ALPHA, AC_SRC_ALPHA};
  ::UpdateLayeredWindow(m_hWnd, paintDC, &position, &size, m_hMemDC, &source, 0, &blend, ULW_ALPHA);
  ::SetLayeredWindowAttributes(m_hWnd, 0, QVS_DRAGWND_WINDOW_ALPHA, LWA_ALPHA);
  ::EndPaint(m_hWnd, &ps);
}
