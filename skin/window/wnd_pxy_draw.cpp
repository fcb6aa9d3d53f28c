// Drawing a proxy's image: the memory DC holds the drawn part of the skin
// area (the memory rectangle, skin coordinates); DrawMemory brings it up to
// date for the pending draw bits, and the paint operations copy it out,
// through a colour matrix when the skin asks for one.
#include <algorithm>
#include <memory>
#include <new>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/model/color_matrix.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

namespace {

// Leaves the DC's viewport origin as it was found.
class ViewportScope {
 public:
  // Shifts the origin so that drawing code can use skin coordinates: with memory.left at 300, skin
  // x 310 lands on pixel 10 of the image.
  ViewportScope(HDC dc, const RECT& memory) : m_dc(dc) {
    SetViewportOrgEx(dc, -memory.left, -memory.top, &m_previous);
  }
  ~ViewportScope() { SetViewportOrgEx(m_dc, m_previous.x, m_previous.y, nullptr); }
  // A copy would put the origin back a second time, possibly after a later scope has changed it.
  ViewportScope(const ViewportScope&) = delete;
  ViewportScope& operator=(const ViewportScope&) = delete;

 private:
  HDC m_dc;
  POINT m_previous{};
};

// The image the margin part is drawn in. One is kept for the thread's
// proxies between their draws: made for each draw, it cost a scrolled list
// an image the size of its view a page. Its state is saved as made and put
// back after each use; a draw inside another's draw makes one of its own.
class MarginImage {
 public:
  // Ends in one of three states: the shared image borrowed, an own image for a nested draw, or
  // m_dc null after a failure. The caller must test GetSafeHdc.
  MarginImage(HDC reference, int width, int height) {
    Scratch& scratch = Shared();
    if (scratch.busy) {
      if (m_own.Create(reference, width, height)) m_dc = &m_own;
      return;
    }
    // An image too small in either direction is dropped before a larger one is made.
    if (scratch.dc.GetSafeHdc() && (scratch.dc.GetWidth() < width || scratch.dc.GetHeight() < height))
      scratch.dc.Release();
    // The request never goes below the size of the image being kept: with 800 by 600 held, a draw
    // of 500 by 400 still asks for 800 by 600. Callers must therefore use their own width and
    // height, not those of the image.
    if (!scratch.dc.Create(reference, std::max(width, scratch.dc.GetWidth()),
                           std::max(height, scratch.dc.GetHeight())))
      return;
    m_saved = SaveDC(scratch.dc.GetSafeHdc());
    // SaveDC returns 0 on failure. Without a saved state the image could not be put back after
    // use, so it is given up.
    if (m_saved == 0) {
      scratch.dc.Release();
      return;
    }
    // Set last, so that the failures above leave the shared image free for the next draw.
    scratch.busy = true;
    m_dc = &scratch.dc;
  }
  ~MarginImage() {
    // A nonzero m_saved marks the borrower of the shared image. An instance with its own image, or
    // with none, must not clear the busy mark of the outer draw.
    if (m_saved == 0) return;
    Scratch& scratch = Shared();
    RestoreDC(scratch.dc.GetSafeHdc(), m_saved);
    scratch.busy = false;
  }
  MarginImage(const MarginImage&) = delete;
  MarginImage& operator=(const MarginImage&) = delete;

  // Null when no image could be made.
  HDC GetSafeHdc() const { return m_dc != nullptr ? m_dc->GetSafeHdc() : nullptr; }

 private:
  struct Scratch {
    CQVMemDC dc;
    bool busy = false;
  };
  static Scratch& Shared() {
    // One image per thread, so the busy mark needs no lock; it guards against nesting, not against
    // other threads.
    thread_local Scratch scratch;
    return scratch;
  }

  CQVMemDC m_own;
  CQVMemDC* m_dc = nullptr;
  int m_saved = 0;
};

// The next generation of banded drawing: never 0, so that 0 stays "draw always".
int NextGeneration(int generation) {
  // Example: 5 gives 6, while -1 would give 0 and so gives 1.
  ++generation;
  return generation == 0 ? 1 : generation;
}

}  // namespace

// Settles geometry, changed elements and layouts first, then draws background, tree, bars and
// content, and finally lays the margins over them. Returns 0 when there is no image to draw in. A
// return of 1 does not mean that nothing is pending: a banded or held tree keeps its bit.
int CQVSWndPxy::DrawMemory() {
  // Taken and cleared up front, so that bits set by the passes below can be told apart and
  // collected before drawing.
  DWORD bits = m_dwDrawBits;
  m_dwDrawBits = 0;
  int generation = m_nDrawGeneration;

  if (m_dwFlags & QVS_PXYF_GEOMETRY) {
    // A grow-only image is replaced when the skin area exceeds it in width or height; otherwise
    // both the image and m_rcMemory stay as they are.
    if (m_dwFlags & QVS_PXYF_GROWONLY) {
      RECT skin{};
      GetSkinRect(&skin);
      if (skin.right - skin.left > m_memDC.GetWidth() || skin.bottom - skin.top > m_memDC.GetHeight()) {
        m_rcMemory = skin;
        m_memDC.Release();
      }
    } else {
      RECT visible{};
      GetVisibleRect(&visible);
      m_rcMemory = visible;
      // Scrolling alone moves m_rcMemory but keeps the size, so the image is reused and just
      // redrawn.
      if (visible.right - visible.left != m_memDC.GetWidth() ||
          visible.bottom - visible.top != m_memDC.GetHeight())
        m_memDC.Release();
    }
    m_dwFlags &= ~QVS_PXYF_GEOMETRY;
    bits |= QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT;
  }
  if (m_nContentChanges) {
    InvalidateElement(nullptr, nullptr, FALSE);
    m_nContentChanges = 0;
  } else {
    RealizeChanged(TRUE);
  }
  // Layout must run before the drawing, which uses the positions it sets, and it may add draw
  // bits.
  if (m_nPendingLayouts) RunPendingLayout(TRUE, TRUE);
  // What the passes above asked for is drawn now as well.
  bits |= m_dwDrawBits;
  m_dwDrawBits = 0;

  if (!m_memDC.GetSafeHdc()) {
    m_memDC.Release();
    bits |= QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT;
    if (!CreateMemoryDC()) {
      CQVSCtrl* ctrl = GetSkinCtrl();
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::DrawMemory", __LINE__,
                     L"create memory dc failed for %s\n", ctrl ? ctrl->GetId().GetString() : L"");
      m_dwDrawBits |= bits;  // the next action 4 tries again
      return 0;
    }
  }
  HDC mdc = m_memDC.GetSafeHdc();
  // Collects what was really drawn; the rest goes back to m_dwDrawBits at the end.
  DWORD done = 0;
  {
    ViewportScope viewport(mdc, m_rcMemory);
    if (bits & QVS_DRAW_BACKGROUND) {
      DrawBackground();
      done |= QVS_DRAW_BACKGROUND;
    }
    // The flag is set once a banded pass has covered the view. The next draw then starts with an
    // empty band and a new generation number.
    if (m_dwFlags & QVS_PXYF_NEWGEN) {
      m_dwFlags &= ~QVS_PXYF_NEWGEN;
      m_rcDrawnBand = RECT{-1, -1, -1, -1};
      generation = NextGeneration(generation);
    }
    // Declared before marginViewport and so destroyed after it: the origin is put back while the
    // image is still held.
    std::unique_ptr<MarginImage> marginDC;
    // Kept until the margin part is copied back, which reads it in skin coordinates too.
    std::unique_ptr<ViewportScope> marginViewport;
    bool withMargins = false;
    if ((bits & QVS_DRAW_TREE) && m_pInstance && m_pInstance->List(QVS_LIST_CHILD).GetCount() > 0) {
      QVSMARGINS margins;
      const int cx = m_memDC.GetWidth(), cy = m_memDC.GetHeight();
      // FALSE here means that all margins are zero, and the tree is then drawn straight into the
      // main image.
      if (GetContentMargins(&margins, 0, TRUE, TRUE, TRUE)) {
        marginDC = std::make_unique<MarginImage>(mdc, cx, cy);
        if (marginDC->GetSafeHdc() != nullptr) {
          withMargins = true;
        } else {
          CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::DrawMemory", __LINE__,
                         L"create mdcnc failed:cx=%d,cy=%d,error=%d\n", cx, cy,
                         static_cast<int>(GetLastError()));
        }
      }
      // Without a margin image both parts go to the main image, so a failure above costs the
      // separation but not the drawing.
      HDC ndc = withMargins ? marginDC->GetSafeHdc() : mdc;
      if (withMargins) {
        // The margin part is drawn over the image as it stands, whatever the
        // drawing mode. Only the margins come back from it (the content
        // rectangle is left out of that copy), so only they need to go in.
        marginViewport = std::make_unique<ViewportScope>(ndc, m_rcMemory);
        RECT content{};
        GetContentSkinRect(&content);
        ExcludeClipRect(ndc, content.left, content.top, content.right, content.bottom);
        BitBlt(ndc, m_rcMemory.left, m_rcMemory.top, cx, cy, mdc, m_rcMemory.left, m_rcMemory.top, SRCCOPY);
        // Lifts the exclusion again, as it was meant for the copy and not for the drawing that
        // follows.
        SelectClipRgn(ndc, nullptr);
      }
      if (m_nDrawMode == 0) {
        // The two parts go to separate images so that client elements reaching into the margins
        // are covered when the margin part is copied back.
        if (withMargins) {
          m_pInstance->DrawArea(this, ndc, QVS_DISP_NONCLIENT, 0, 0, &m_rcMemory);
          if (m_pInstance->GetClientInstanceCount() > 0)
            m_pInstance->DrawArea(this, mdc, QVS_DISP_CLIENT, 0, 0, &m_rcMemory);
        } else {
          m_pInstance->DrawArea(this, mdc, QVS_DISP_CLIENT | QVS_DISP_NONCLIENT, 0, 0, &m_rcMemory);
        }
        done |= QVS_DRAW_TREE;
      } else if (m_nDrawMode == 2) {
        // Mode 2 draws at most one band per call, and m_rcDrawnBand keeps the extent reached
        // between calls.
        RECT visible{};
        GetVisibleRect(&visible);
        RECT part;
        const bool work = NextBand(&m_rcDrawnBand, visible, &part);
        if (work) {
          m_pInstance->DrawArea(this, ndc, QVS_DISP_NONCLIENT, 0, static_cast<DWORD>(generation), &part);
          m_pInstance->DrawArea(this, mdc, QVS_DISP_CLIENT, 0, static_cast<DWORD>(generation), &part);
        }
        // The tree counts as drawn when the band spans the view from top to bottom. With a view of
        // 0 to 600 and a band of 0 to 200 the tree bit stays pending, and a later call continues.
        if (m_rcDrawnBand.top <= visible.top && m_rcDrawnBand.bottom >= visible.bottom) {
          m_dwFlags |= QVS_PXYF_NEWGEN;
          done |= QVS_DRAW_TREE;
        }
      }
      // Mode 1 holds the tree: bit 2 stays pending.
    } else if (bits & QVS_DRAW_TREE) {
      done |= QVS_DRAW_TREE;  // nothing to draw
    }
    // Bars are drawn singly when no tree draw was asked for; their bits are cleared either way.
    if (!(bits & QVS_DRAW_TREE) && m_pInstance) {
      if (bits & QVS_DRAW_HSCROLL) m_pInstance->DrawPart(this, mdc, L"hscroll");
      if (bits & QVS_DRAW_VSCROLL) m_pInstance->DrawPart(this, mdc, L"vscroll");
    }
    done |= bits & (QVS_DRAW_HSCROLL | QVS_DRAW_VSCROLL);
    if (bits & QVS_DRAW_CONTENT) {
      DrawContent(mdc);
      done |= QVS_DRAW_CONTENT;
    }
    // Must follow the tree and content drawing, because the margins have to end up on top. The
    // content rectangle is clipped out: with a view 200 wide and side margins of 4, columns 0 to 4
    // and 196 to 200 come back. Both DCs have the same origin, so source and target coordinates
    // match.
    if (withMargins) {
      RECT content{};
      GetContentSkinRect(&content);
      ExcludeClipRect(mdc, content.left, content.top, content.right, content.bottom);
      RECT visible{};
      GetVisibleRect(&visible);
      BitBlt(mdc, visible.left, visible.top, visible.right - visible.left, visible.bottom - visible.top,
             marginDC->GetSafeHdc(), visible.left, visible.top, SRCCOPY);
      SelectClipRgn(mdc, nullptr);
    }
  }
  // Added with OR, so that bits requested during the drawing itself survive.
  m_dwDrawBits |= bits & ~done;
  m_nDrawGeneration = generation;

  if (!IsChildWindow()) {
    UpdateWindowRegion(TRUE);
  } else {
    CQVSCtrl* ctrl = GetSkinCtrl();
    // A transparent child window keeps its region; top-level windows and other children have it
    // updated after each successful draw.
    if (!ctrl || !ctrl->m_bTransparent) UpdateWindowRegion(TRUE);
  }
  ++m_nDraws;
  if (m_dwFlags & QVS_PXYF_WHOLE) m_dwFlags |= QVS_PXYF_SHOWWHOLE;
  // The dirty area is added to what still has to be shown, unless everything will be shown anyway.
  if (!(m_dwFlags & QVS_PXYF_SHOWWHOLE)) UnionRect(&m_rcPresented, &m_rcPresented, &m_rcDirty);
  // While invalidations are pending, the dirty area is kept for the draw that handles them.
  if (!m_nPendingInvalidations) {
    m_dwFlags &= ~QVS_PXYF_WHOLE;
    SetRectEmpty(&m_rcDirty);
  }
  // Showing the image is left to a posted message, so this method paints nothing on the window.
  PostPxyMessage(QVS_MSG_PXYACT, GetPxyId(), QVS_PXYACT_PRESENT);
  return 1;
}

// Makes the image in the size of m_rcMemory. An existing one is accepted whatever its size, so
// DrawMemory has to release it first when the size changes.
int CQVSWndPxy::CreateMemoryDC() {
  if (m_memDC.GetSafeHdc()) return 1;
  const RECT& r = m_rcMemory;
  if (r.right < r.left || r.bottom < r.top) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__,
                   L"invalid rcMdcInSkin:l=%d,r=%d,t=%d,b=%d\n", r.left, r.right, r.top, r.bottom);
    return 0;
  }
  const int cx = r.right - r.left, cy = r.bottom - r.top;
  if (cx == 0 || cy == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__,
                   L"memory size is empty(%d,%d)\n", cx, cy);
    return 0;
  }
  if (cx > QVS_MAX_MEMORY_SIZE || cy > QVS_MAX_MEMORY_SIZE) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__,
                   L"invalid memory size :cx=%d,cy=%d\n", cx, cy);
    return 0;
  }
  HDC windowDC = GetPxyWindowDC();
  if (!windowDC) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__, L"get window dc failed\n");
    return 0;
  }
  const int ok = m_memDC.Create(windowDC, cx, cy);
  // Read before the window DC is released, since that call may overwrite the error code.
  const DWORD error = ok ? 0 : GetLastError();
  ReleasePxyDC(windowDC);
  if (ok) return 1;
  if (error == ERROR_NOT_ENOUGH_MEMORY)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__,
                   L"create hdc failed:cx=%d,cy=%d,error=%d(no enough memory)\n", cx, cy,
                   static_cast<int>(error));
  else
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::CreateMemoryDC", __LINE__,
                   L"create hdc failed:cx=%d,cy=%d,error=%d\n", cx, cy, static_cast<int>(error));
  return 0;
}

// A transparent control takes the parent's background when it is windowless or a child window;
// otherwise nothing is filled and the image keeps its pixels. The fill uses skin coordinates,
// matching the viewport DrawMemory has set.
int CQVSWndPxy::DrawBackground() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return 0;
  if (ctrl->m_bTransparent) {
    if (IsWindowless() || IsChildWindow()) return DrawParentBackground();
    return 0;
  }
  const RECT& r = m_rcMemory;
  m_memDC.FillColorRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ctrl->m_ctlBkColor.GetColor());
  return 1;
}

// Draws a single element into the existing image without going through DrawMemory, and therefore
// sets the viewport itself. It does not create an image.
int CQVSWndPxy::DrawInstanceToMemory(const QVSELMDRAW* record) {
  if (!m_memDC.GetSafeHdc()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndPxy::DrawInstanceToMemory", __LINE__,
                   L"invalid memory dc\n");
    return 0;
  }
  if (!record || !m_pInstance) return 0;
  ViewportScope viewport(m_memDC.GetSafeHdc(), m_rcMemory);
  // An empty clip rectangle stands for no clip, not for drawing nothing.
  const RECT* clip = IsRectEmpty(&record->rcClip) ? nullptr : &record->rcClip;
  return m_pInstance->DrawInstance(this, record->pInstance, m_memDC.GetSafeHdc(), 0, 0, 0, clip);
}

// The source is given in skin coordinates and the target in those of dest. Pending draw bits are
// handled first, so a paint may trigger a whole DrawMemory.
int CQVSWndPxy::BlitMemory(HDC dest, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy) {
  if (m_dwDrawBits && !DrawMemory()) return 0;
  HDC mdc = m_memDC.GetSafeHdc();
  if (!mdc || !dest) return 0;
  // Must come after DrawMemory, which may move m_rcMemory. With its left edge at 300, skin x 310
  // becomes image x 10.
  srcX -= m_rcMemory.left;
  srcY -= m_rcMemory.top;
  // Cuts the source at the image's edge: 200 columns from x 150 of an image 300 wide leave 150.
  // The target size is not reduced with it.
  srcCx = std::min(srcCx, m_memDC.GetWidth() - srcX);
  srcCy = std::min(srcCy, m_memDC.GetHeight() - srcY);
  if (srcCx <= 0 || srcCy <= 0 || cx <= 0 || cy <= 0) return 0;
  CQVSCtrl* ctrl = GetSkinCtrl();
  // Colour style 3 goes through the window manager's recolouring matrix while
  // the target colour differs from the source, style 2 through the grey one.
  const int style = ctrl ? ctrl->m_nCtlColorStyle : 0;
  if ((style == 3 && CQVSSet::Recolour().IsHlsActive()) || style == 2) {
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHBITMAP(m_memDC.GetBitmap(), nullptr));
    // If the bitmap cannot be wrapped, the plain copy below is used and the colours stay
    // unchanged.
    if (bitmap) {
      const Gdiplus::ColorMatrix matrix =
          style == 3 ? QvsToGdiplusMatrix(CQVSSet::Recolour().GetColorMatrix()) : QvsGreyMatrix();
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&matrix);
      Gdiplus::Graphics graphics(dest);
      graphics.DrawImage(bitmap.get(), Gdiplus::Rect(x, y, cx, cy), srcX, srcY, srcCx, srcCy,
                         Gdiplus::UnitPixel, &attributes);
      return 1;
    }
  }
  // Sizes differ when the proxy is scaled or the source was cut above; the copy then stretches.
  if (cx == srcCx && cy == srcCy) return BitBlt(dest, x, y, cx, cy, mdc, srcX, srcY, SRCCOPY) ? 1 : 0;
  return StretchBlt(dest, x, y, cx, cy, mdc, srcX, srcY, srcCx, srcCy, SRCCOPY) ? 1 : 0;
}

// Paints the overlap of client area and view, and returns 0 when there is none. The overlap is
// converted to skin space for the source: at 150 percent, 300 client pixels read 200 skin pixels,
// which BlitMemory stretches back.
int CQVSWndPxy::PaintClient(HDC dc, int /*flag*/) {
  RECT client{};
  GetPxyClientRect(&client);
  RECT viewInClient{};
  GetViewRect(&viewInClient);
  // GetViewRect answers in window space, so the corners are converted before the two rectangles
  // can be intersected.
  ConvertCorners(&viewInClient, &CQVSWndPxy::WindowToClient);
  RECT area{};
  if (!IntersectRect(&area, &client, &viewInClient)) return 0;
  RECT skin = area;
  ClientToSkin(&skin.left, &skin.top);
  ClientToSkin(&skin.right, &skin.bottom);
  RECT excluded{};
  if (GetExcludedRect(&excluded))
    ExcludeClipRect(dc, excluded.left, excluded.top, excluded.right, excluded.bottom);
  return BlitMemory(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, skin.left,
                    skin.top, skin.right - skin.left, skin.bottom - skin.top);
}

// Target and source are the same view, once in window space and once in skin space, so here too a
// scale leads to stretching.
int CQVSWndPxy::PaintWindow(HDC dc, int /*flag*/) {
  RECT visible{}, view{};
  GetVisibleRect(&visible);
  GetViewRect(&view);
  return BlitMemory(dc, view.left, view.top, view.right - view.left, view.bottom - view.top, visible.left,
                    visible.top, visible.right - visible.left, visible.bottom - visible.top);
}

// Draws nothing itself; it just clears the erase flag and reports success.
int CQVSWndPxy::PaintNonClient(HRGN /*region*/) {
  m_dwFlags &= ~QVS_PXYF_ERASE;
  return 1;
}

int CQVSWndPxy::UpdateLayered(int x, int y, int cx, int cy) {
  if (m_dwDrawBits && !DrawMemory()) return 0;
  HWND hwnd = GetHwnd();
  if (!hwnd || !m_memDC.GetSafeHdc()) return 0;
  const LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
  // The system call below needs the layered style, so it is added while the other extended styles
  // are kept.
  if (!(ex & WS_EX_LAYERED)) SetWindowLongW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  HDC windowDC = GetPxyWindowDC();
  POINT dest{x, y};
  SIZE size{cx, cy};
  // A pixel of the image, not a skin coordinate: DrawMemory has already put the viewport origin
  // back.
  POINT source{0, 0};
  // The constant alpha of 255 leaves transparency to the alpha of the image's own pixels.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const BOOL ok = ::UpdateLayeredWindow(hwnd, windowDC, &dest, &size, m_memDC.GetSafeHdc(), &source, 0,
                                        &blend, ULW_ALPHA);
  if (windowDC) ReleasePxyDC(windowDC);
  return ok ? 1 : 0;
}

// Passes the window's present position and size, so the call changes the picture without moving
// the window.
int CQVSWndPxy::UpdateLayeredWindow() {
  RECT r{};
  if (!GetPxyWindowRect(&r)) return 0;
  return UpdateLayered(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
