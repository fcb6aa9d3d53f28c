// How an image element lays its picture into a rectangle by its paint mode,
// and the two ways it paints: straight into the DC, or into its cached
// picture at the area's size.
#include <algorithm>

#include "skin/elements/draw_elements.h"
#include "skin/instances/simple_instances.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_screen.h"

namespace {

// These values must match the kMode constants used by Load's and Draw's file, since both are
// compared with the same m_nPaintMode. kNormal is handled by the default case of the layout.
enum : int { kNormal = 0, kScale = 1, kTile = 2, kStretch = 3, kPartVert = 4, kPartHorz = 5, kPartAll = 6 };
constexpr int kAlignCenter = 2, kAlignFar = 3;

// For a range from 10 to 110 and a size of 40 the result is 10, 40 when centred and 70 at the far
// end. A size above the range is allowed: 140 centred starts at -10, and the caller has to clip.
int Aligned(int align, LONG low, LONG high, int size) {
  if (align == kAlignFar) return high - size;
  if (align == kAlignCenter) return low + (high - low - size) / 2;
  return low;
}

// Skips pieces of no size.
void Put(CQVSImagePieceSink& sink, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
  // Negative sizes are dropped too. The part modes rely on this when the area is smaller than the
  // two borders together.
  if (dw > 0 && dh > 0 && sw > 0 && sh > 0) sink.Piece(dx, dy, dw, dh, sx, sy, sw, sh);
}

// The part of the picture at (x, y) of size w x h (showing sw x sh source
// pixels from (sx, sy)) that falls inside clip, with its source cut to match.
void PutClipped(CQVSImagePieceSink& sink, const RECT& clip, int x, int y, int w, int h, int sx, int sy,
                int sw, int sh) {
  if (w <= 0 || h <= 0) return;
  const int left = std::max<int>(x, clip.left), top = std::max<int>(y, clip.top);
  const int right = std::min<int>(x + w, clip.right), bottom = std::min<int>(y + h, clip.bottom);
  if (right <= left || bottom <= top) return;
  // Both source ends are scaled from the uncut picture and then subtracted. A source 40 wide shown
  // 80 wide at x = -20 and clipped to 0..50 gives ends of 20 * 40 / 80 = 10 and 70 * 40 / 80 = 35,
  // so 25 source pixels fill 50.
  const int s0x = sx + (left - x) * sw / w, s1x = sx + (right - x) * sw / w;
  const int s0y = sy + (top - y) * sh / h, s1y = sy + (bottom - y) * sh / h;
  Put(sink, left, top, right - left, bottom - top, s0x, s0y, s1x - s0x, s1y - s0y);
}

}  // namespace

// Works out where each piece goes and leaves the painting to the sink, so the DC and the cached
// rendering get the same layout. Pieces are reported in the coordinates of d, with their source in
// picture pixels.
void QvsLayoutImagePieces(const QVSIMAGELAYOUT& layout, const RECT& d, CQVSImagePieceSink& sink) {
  const RECT& s = layout.source;
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  const int nw = static_cast<int>(sw * layout.scaleX), nh = static_cast<int>(sh * layout.scaleY);
  const int L = layout.parts.left, T = layout.parts.top, R = layout.parts.right, B = layout.parts.bottom;
  // Upper-case names are border widths in the picture, lower-case ones the same borders scaled for
  // the target. At a scale of 1.5 a border of 10 source pixels covers 15 target pixels.
  const int l = static_cast<int>(L * layout.scaleX), r = static_cast<int>(R * layout.scaleX);
  const int t = static_cast<int>(T * layout.scaleY), b = static_cast<int>(B * layout.scaleY);
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  switch (layout.paintMode) {
    case kScale: {
      if (sw <= 0 || sh <= 0) return;
      // Width as a whole percentage of height. A 200 x 100 source gives 200; in a 300 x 200 area
      // the full height would need a width of 400, so the width becomes 300 and the height 300 *
      // 100 / 200 = 150.
      const int ratio = sw * 100 / sh;
      // A source more than 100 times as high as wide rounds down to 0, which would be a divisor
      // below; nothing is drawn then.
      if (ratio == 0) return;
      int h = dh, w = ratio * h / 100;
      if (w > dw) {
        w = dw;
        h = w * 100 / ratio;
      }
      Put(sink, Aligned(layout.horzAlign, d.left, d.right, w), Aligned(layout.vertAlign, d.top, d.bottom, h),
          w, h, s.left, s.top, sw, sh);
      return;
    }
    case kTile:
      // Tiles from the area's top-left; the last row and column are cut at the edges.
      if (nw <= 0 || nh <= 0) return;
      // The size test above also keeps these loops finite, since a step of 0 would never reach the
      // edge. With tiles 30 wide in an area 100 wide, the fourth starts at 90 and is cut to 10.
      for (int y = d.top; y < d.bottom; y += nh)
        for (int x = d.left; x < d.right; x += nw) PutClipped(sink, d, x, y, nw, nh, s.left, s.top, sw, sh);
      return;
    case kStretch: Put(sink, d.left, d.top, dw, dh, s.left, s.top, sw, sh); return;
    // Top and bottom borders keep their scaled height and the middle takes what is left: with a
    // height of 100 and scaled borders of 15 each, it gets 70. The width is not stretched but
    // aligned.
    case kPartVert: {
      const int x = Aligned(layout.horzAlign, d.left, d.right, nw);
      Put(sink, x, d.top, nw, t, s.left, s.top, sw, T);
      Put(sink, x, d.top + t, nw, dh - t - b, s.left, s.top + T, sw, sh - T - B);
      Put(sink, x, d.bottom - b, nw, b, s.left, s.bottom - B, sw, B);
      return;
    }
    case kPartHorz: {
      const int y = Aligned(layout.vertAlign, d.top, d.bottom, nh);
      Put(sink, d.left, y, l, nh, s.left, s.top, L, sh);
      Put(sink, d.left + l, y, dw - l - r, nh, s.left + L, s.top, sw - L - R, sh);
      Put(sink, d.right - r, y, r, nh, s.right - R, s.top, R, sh);
      return;
    }
    case kPartAll: {
      // The middle can turn negative: with a width of 12 and side borders of 8 it is -4. Put then
      // skips the top, bottom and centre pieces, while the corners are still drawn and overlap.
      const int mw = dw - l - r, mh = dh - t - b, msw = sw - L - R, msh = sh - T - B;
      Put(sink, d.left, d.top, l, t, s.left, s.top, L, T);
      Put(sink, d.right - r, d.top, r, t, s.right - R, s.top, R, T);
      Put(sink, d.left, d.bottom - b, l, b, s.left, s.bottom - B, L, B);
      Put(sink, d.right - r, d.bottom - b, r, b, s.right - R, s.bottom - B, R, B);
      Put(sink, d.left, d.top + t, l, mh, s.left, s.top + T, L, msh);
      Put(sink, d.right - r, d.top + t, r, mh, s.right - R, s.top + T, R, msh);
      Put(sink, d.left + l, d.top, mw, t, s.left + L, s.top, msw, T);
      Put(sink, d.left + l, d.bottom - b, mw, b, s.left + L, s.bottom - B, msw, B);
      Put(sink, d.left + l, d.top + t, mw, mh, s.left + L, s.top + T, msw, msh);
      return;
    }
    default:
      // Natural size at the aligned place; a larger picture is cut from that place.
      PutClipped(sink, d, Aligned(layout.horzAlign, d.left, d.right, nw),
                 Aligned(layout.vertAlign, d.top, d.bottom, nh), nw, nh, s.left, s.top, sw, sh);
      return;
  }
}

// The unchecked cast holds because both callers first make sure that a picture is present, and
// Load takes one only for an image definition.
QVSIMAGELAYOUT CQVSDrawElementImageInst::Layout() const {
  const auto* def = static_cast<const CQVSDrawElementImage*>(m_pDef);
  return QVSIMAGELAYOUT{m_rcSource,           m_rcParts,           def->m_nPaintMode,  def->m_nImgHorzAlign,
                        def->m_nImgVertAlign, qvsGetSceenScaleX(), qvsGetSceenScaleY()};
}

namespace {

class CQVSDCPieces : public CQVSImagePieceSink {
 public:
  CQVSDCPieces(CQVSImage* image, HDC dc, int dx, int dy, BOOL key, COLORREF color, int effect)
      : m_pImage(image), m_hDC(dc), m_dx(dx), m_dy(dy), m_bKey(key), m_key(color), m_effect(effect) {}
  void Piece(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) override {
    // Only the target position is shifted; sizes and source stay as laid out.
    m_pImage->Draw(m_hDC, dx + m_dx, dy + m_dy, dw, dh, sx, sy, sw, sh, m_bKey, m_key, m_effect);
  }

 private:
  CQVSImage* m_pImage;
  HDC m_hDC;
  int m_dx, m_dy;  // moves the pieces into a copy of the destination
  BOOL m_bKey;
  COLORREF m_key;
  int m_effect;
};

// Needs no offset, because BuildCache lays the pieces out in a rectangle that starts at (0, 0).
class CQVSGraphicsPieces : public CQVSImagePieceSink {
 public:
  CQVSGraphicsPieces(CQVSImage* image, Gdiplus::Graphics* graphics, BOOL key, COLORREF color, int effect)
      : m_pImage(image), m_pGraphics(graphics), m_bKey(key), m_key(color), m_effect(effect) {}
  void Piece(int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) override {
    m_pImage->DrawToGraphics(m_pGraphics, dx, dy, dw, dh, sx, sy, sw, sh, m_bKey, m_key, m_effect);
  }

 private:
  CQVSImage* m_pImage;
  Gdiplus::Graphics* m_pGraphics;
  BOOL m_bKey;
  COLORREF m_key;
  int m_effect;
};

}  // namespace

// Paints from the picture itself, without the cache. The choice between the two ways depends on
// whether recolouring is active for this picture, not on the effect passed in.
int CQVSDrawElementImageInst::PaintImage(int effect, HDC dc, const RECT& dest) {
  if (m_pImage == nullptr) return 0;
  const QVSIMAGELAYOUT layout = Layout();
  if (!(m_bRecolourable && CQVSSet::Recolour().IsHlsActive())) {
    CQVSDCPieces pieces(m_pImage, dc, 0, 0, UseColorKey(), m_clrClip, effect);
    QvsLayoutImagePieces(layout, dest, pieces);
    return 1;
  }
  // Recoloured pictures are painted over a copy of the pixels under them and put back whole.
  const int width = dest.right - dest.left, height = dest.bottom - dest.top;
  CQVMemDC copy;
  if (width <= 0 || height <= 0 || !copy.Create(dc, width, height)) return 0;
  BitBlt(copy.GetSafeHdc(), 0, 0, width, height, dc, dest.left, dest.top, SRCCOPY);
  // The pieces are laid out in the coordinates of dest, while the copy starts at 0. With dest.left
  // at 30, the offset of -30 brings a piece at x = 30 to the copy's left edge.
  CQVSDCPieces pieces(m_pImage, copy.GetSafeHdc(), -dest.left, -dest.top, UseColorKey(), m_clrClip, effect);
  QvsLayoutImagePieces(layout, dest, pieces);
  if (UseColorKey())
    QVSDrawTransparentBitmap(dc, dest.left, dest.top, width, height, copy.GetBitmap(), width, height,
                             m_clrClip);
  else
    BitBlt(dc, dest.left, dest.top, width, height, copy.GetSafeHdc(), 0, 0, SRCCOPY);
  return 1;
}

// Renders at the size of m_rcArea with the effect stored in m_nColorEffect, so Draw has to update
// that member first. On failure it returns 0 with m_pCache empty, the old rendering being dropped
// at the start.
int CQVSDrawElementImageInst::BuildCache() {
  m_pCache.reset();
  const int width = m_rcArea.right - m_rcArea.left, height = m_rcArea.bottom - m_rcArea.top;
  if (m_pImage == nullptr || width <= 0 || height <= 0) return 0;
  auto cache = std::make_unique<CQVMemGraphics>();
  if (!cache->Create(width, height)) return 0;
  CQVSGraphicsPieces pieces(m_pImage, cache->GetGraphics(), UseColorKey(), m_clrClip, m_nColorEffect);
  QvsLayoutImagePieces(Layout(), RECT{0, 0, width, height}, pieces);
  m_pCache = std::move(cache);
  return 1;
}
