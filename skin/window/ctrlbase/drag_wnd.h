// CQVSDragWnd: the translucent picture of a dragged element or item that
// follows the mouse. A disabled, click-through, topmost layered popup: the
// dragging proxy makes it at the drag rectangle, moves it and asks it to
// redraw, and deletes it when the drag ends; the proxy also paints the
// picture into the window's fixed-size image.
#pragma once

#include "skin/toolkit/qv_window_helpers.h"

class CQVSWndPxy;

// The image is this size whatever the dragged thing's size.
constexpr int QVS_DRAGWND_IMAGE_SIZE = 320;
// The picture shows at this constant alpha over its pixels' own alpha ...
constexpr BYTE QVS_DRAGWND_IMAGE_ALPHA = 120;
// ... and the window then at this layered alpha.
constexpr BYTE QVS_DRAGWND_WINDOW_ALPHA = 160;

class CQVSDragWnd : public CQVWnd {
 public:
  // Registers the class (once per process) and makes the image; the window
  // itself comes with CreateLayeredPopup.
  explicit CQVSDragWnd(CQVSWndPxy* owner);
  ~CQVSDragWnd() override;

  LPCWSTR GetClassName() override { return L"QVS.DRAGWND"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The owner paints the dragged thing into dc; 0 without an owner.
  virtual int DrawImage(HDC dc, const RECT* rect);

  // Redraws the image and shows it at the window's rectangle.
  void UpdateImage();

  BOOL IsLayeredSupported() const { return m_bLayeredSupported; }
  CQVSWndPxy* GetOwner() const { return m_pOwner; }
  HDC GetImageDC() const { return m_hMemDC; }
  HBITMAP GetImageBitmap() const { return m_hDib; }

 private:
  BOOL m_bLayeredSupported;
  CQVSWndPxy* m_pOwner;
  HDC m_hMemDC = nullptr;
  void* m_pBits = nullptr;
  HBITMAP m_hDib = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
};
