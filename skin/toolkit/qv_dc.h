// Scoped device contexts, an owner of GDI handles, and an off-screen ARGB
// bitmap with its GDI+ graphics, as the skin engine paints with them.
#pragma once

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/windows_ui.h"

class CQVDC {
 public:
  CQVDC() = default;
  // Deletes the context when it owns it.
  virtual ~CQVDC();
  CQVDC(const CQVDC&) = delete;
  CQVDC& operator=(const CQVDC&) = delete;

  // Sets the background colour and draws an opaque empty text run over the rectangle.
  void FillColorRect(int x, int y, int width, int height, COLORREF color);
  void Draw3dFrame(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT

 protected:
  HDC m_hDC = nullptr;
  BOOL m_bOwn = FALSE;
};

class CQVPaintDC : public CQVDC {
 public:
  explicit CQVPaintDC(HWND hwnd);
  ~CQVPaintDC() override;
  const PAINTSTRUCT& GetPaintStruct() const { return m_ps; }

 private:
  HWND m_hWnd;
  PAINTSTRUCT m_ps{};
};

class CQVClientDC : public CQVDC {
 public:
  explicit CQVClientDC(HWND hwnd);
  ~CQVClientDC() override;

 private:
  HWND m_hWnd;
};

// A context for the whole screen.
class CQVWindowDC : public CQVDC {
 public:
  CQVWindowDC();
  ~CQVWindowDC() override;
};

class CQVMemDC : public CQVDC {
 public:
  CQVMemDC();
  ~CQVMemDC() override;
  // 1 at once when already created; 0 (nothing kept) on failure.
  int Create(HDC reference, int width, int height);
  virtual void Release();
  HBITMAP GetBitmap() const { return m_hBitmap; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }

 private:
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
};

namespace QVGDI {

class CQVGdiObject {
 public:
  CQVGdiObject(HGDIOBJ object = nullptr, BOOL owns = TRUE) : m_hObject(object), m_bOwn(owns) {}
  virtual ~CQVGdiObject();
  CQVGdiObject(const CQVGdiObject&) = delete;
  CQVGdiObject& operator=(const CQVGdiObject&) = delete;
  HGDIOBJ GetHandle() const { return m_hObject; }

 protected:
  HGDIOBJ m_hObject;
  BOOL m_bOwn;
};

class CQVPen : public CQVGdiObject {
 public:
  CQVPen(int style, int width, COLORREF color) : CQVGdiObject(CreatePen(style, width, color), TRUE) {}
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
};

}  // namespace QVGDI

class CQVMemGraphics {
 public:
  CQVMemGraphics() = default;
  virtual ~CQVMemGraphics();
  CQVMemGraphics(const CQVMemGraphics&) = delete;
  CQVMemGraphics& operator=(const CQVMemGraphics&) = delete;

  int Create(int width, int height);
  void Release();
  // The bitmap's (0,0)-(sourceWidth,sourceHeight) stretched into the rectangle;
  // with `transparent`, pixels of the key colour are not drawn.
  int Draw(HDC dc, int x, int y, int width, int height, int sourceWidth, int sourceHeight, BOOL transparent,
           COLORREF key);
  Gdiplus::Bitmap* GetBitmap() const { return m_bitmap.get(); }
  Gdiplus::Graphics* GetGraphics() const { return m_graphics.get(); }

 private:
  std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
  std::unique_ptr<Gdiplus::Graphics> m_graphics;  // draws into m_bitmap: goes first
};

// Fills a rectangle with rounded corners (each corner's box is 2rx x 2ry).
int QvFillRoundRect(Gdiplus::Graphics* graphics, const Gdiplus::Brush* brush, int x, int y, int width,
                    int height, int rx, int ry);
