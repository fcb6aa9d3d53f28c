/*
 * Wraps GDI device contexts, GDI objects and an off-screen GDI+ bitmap so that their destructors
 * give the handles back. Each derived context fills m_hDC in the base, ends it in the way that
 * matches how it was obtained, and then sets it to null, because the base destructor runs
 * afterwards and would delete an owned handle. CQVMemGraphics needs a successful Create before
 * Draw can copy its bitmap to a context.
 */
#include "skin/toolkit/qv_dc.h"

CQVDC::~CQVDC() {
  if (m_hDC && m_bOwn) DeleteDC(m_hDC);
}

void CQVDC::FillColorRect(int x, int y, int width, int height, COLORREF color) {
  // ETO_OPAQUE fills the rectangle with the background colour, so no brush is needed; the context
  // keeps that colour afterwards.
  SetBkColor(m_hDC, color);
  const RECT rc{x, y, x + width, y + height};
  ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, L"", 0, nullptr);
}

void CQVDC::Draw3dFrame(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight) {
  // The first two lines stop one pixel short, so the top-right and bottom-left corners take
  // bottomRight: at width 10 the top line covers columns 0 to 8.
  FillColorRect(x, y, width - 1, 1, topLeft);
  FillColorRect(x, y, 1, height - 1, topLeft);
  FillColorRect(x + width - 1, y, 1, height, bottomRight);
  FillColorRect(x, y + height - 1, width, 1, bottomRight);
}

CQVPaintDC::CQVPaintDC(HWND hwnd) : m_hWnd(hwnd) {
  m_hDC = BeginPaint(hwnd, &m_ps);
  m_bOwn = TRUE;
}

CQVPaintDC::~CQVPaintDC() {
  EndPaint(m_hWnd, &m_ps);
  m_hDC = nullptr;  // ended, not deleted
}

CQVClientDC::CQVClientDC(HWND hwnd) : m_hWnd(hwnd) { m_hDC = GetDC(hwnd); }

CQVClientDC::~CQVClientDC() {
  if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
  m_hDC = nullptr;
}

CQVWindowDC::CQVWindowDC() { m_hDC = GetWindowDC(nullptr); }

CQVWindowDC::~CQVWindowDC() {
  if (m_hDC) ReleaseDC(nullptr, m_hDC);
  m_hDC = nullptr;
}

CQVMemDC::CQVMemDC() { m_bOwn = TRUE; }

CQVMemDC::~CQVMemDC() { CQVMemDC::Release(); }

int CQVMemDC::Create(HDC reference, int width, int height) {
  // An existing context is kept whatever size is asked for; call Release first to change the size.
  if (m_hDC) return 1;
  HDC dc = CreateCompatibleDC(reference);
  if (!dc) return 0;
  HBITMAP bitmap = CreateCompatibleBitmap(reference ? reference : dc, width, height);
  if (!bitmap) {
    DeleteDC(dc);
    return 0;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (!old) {
    DeleteObject(bitmap);
    DeleteDC(dc);
    return 0;
  }
  m_hDC = dc;
  m_hBitmap = bitmap;
  m_hOldBitmap = old;
  m_nWidth = width;
  m_nHeight = height;
  return 1;
}

void CQVMemDC::Release() {
  if (!m_hDC) return;
  // A bitmap cannot be deleted while it is selected, so the old one goes back in first.
  SelectObject(m_hDC, m_hOldBitmap);
  DeleteObject(m_hBitmap);
  DeleteDC(m_hDC);
  m_hDC = nullptr;
  m_hBitmap = nullptr;
  m_hOldBitmap = nullptr;
  m_nWidth = m_nHeight = 0;
}

namespace QVGDI {

CQVGdiObject::~CQVGdiObject() {
  if (m_hObject && m_bOwn) DeleteObject(m_hObject);
}

}  // namespace QVGDI

CQVMemGraphics::~CQVMemGraphics() { Release(); }

int CQVMemGraphics::Create(int width, int height) {
  // Unlike CQVMemDC, a second call replaces the bitmap.
  Release();
  m_bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppARGB);
  if (m_bitmap->GetLastStatus() == Gdiplus::Ok) {
    m_graphics.reset(Gdiplus::Graphics::FromImage(m_bitmap.get()));
    if (m_graphics && m_graphics->GetLastStatus() == Gdiplus::Ok) return 1;
  }
  Release();
  return 0;
}

void CQVMemGraphics::Release() {
  m_graphics.reset();
  m_bitmap.reset();
}

int CQVMemGraphics::Draw(HDC dc, int x, int y, int width, int height, int sourceWidth, int sourceHeight,
                         BOOL transparent, COLORREF key) {
  if (!m_bitmap.get()) return 0;
  Gdiplus::Graphics graphics(dc);
  Gdiplus::ImageAttributes attributes;
  if (transparent) {
    Gdiplus::Color color;
    color.SetFromCOLORREF(key);  // opaque: alpha 0xFF
    // The low and high bounds are the same colour, so only exact matches drop out.
    attributes.SetColorKey(color, color);
  }
  return graphics.DrawImage(m_bitmap.get(), Gdiplus::Rect(x, y, width, height), 0, 0, sourceWidth,
                            sourceHeight, Gdiplus::UnitPixel,
                            transparent ? &attributes : nullptr) == Gdiplus::Ok
             ? 1
             : 0;
}

int QvFillRoundRect(Gdiplus::Graphics* graphics, const Gdiplus::Brush* brush, int x, int y, int width,
                    int height, int rx, int ry) {
  if (!graphics) return 0;
  Gdiplus::GraphicsPath path;
  // Angles run clockwise from the right, so 180 to 270 is the top-left corner, and the path goes
  // on clockwise from there. With width 100 and rx 10 the top edge runs from x + 10 to x + 90.
  path.AddArc(x, y, 2 * rx, 2 * ry, 180, 90);
  path.AddLine(x + rx, y, x + width - rx, y);
  path.AddArc(x + width - 2 * rx, y, 2 * rx, 2 * ry, 270, 90);
  path.AddLine(x + width, y + ry, x + width, y + height - ry);
  path.AddArc(x + width - 2 * rx, y + height - 2 * ry, 2 * rx, 2 * ry, 0, 90);
  path.AddLine(x + width - rx, y + height, x + rx, y + height);
  path.AddArc(x, y + height - 2 * ry, 2 * rx, 2 * ry, 90, 90);
  path.AddLine(x, y + ry, x, y + height - ry);
  // A failure stays in the graphics object's status.
  return graphics->FillPath(brush, &path) == Gdiplus::Ok ? 1 : 0;
}
