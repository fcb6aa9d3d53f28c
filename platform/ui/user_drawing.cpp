/*
 * Paints focus rectangles, 3-D edges and frame controls out of plain GDI fills, polygons, ellipses
 * and lines. DrawFrameControl picks a painter by control type; the painter lays down a face or box
 * first and then the mark on top, so the order of drawing matters. Most painters ask the current
 * theme whether it is flat and then show state by colour, where the classic look uses edges and a
 * one-pixel content shift. No state is kept between calls: brushes and pens are made, used and
 * deleted on the spot. Some helpers take a system colour index and others a COLORREF, and the two
 * must not be mixed.
 */
#include "platform/ui/user_drawing.h"

#include <algorithm>

#include "platform/ui/metrics.h"
#include "platform/ui/theme.h"

namespace {

void InvertPixel(HDC dc, int x, int y) {
  const RECT pixel{x, y, x + 1, y + 1};
  ::InvertRect(dc, &pixel);
}

// Takes a system colour index. Empty or inverted rectangles draw nothing, so callers can pass
// computed bounds without testing them.
void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int color) {
  ui::FillSysColor(dc, RECT{left, top, right, bottom}, color);
}

// The largest square centred in r, at most `limit` wide.
RECT CentredSquare(const RECT& r, int limit) {
  // The smallest of width, height and limit wins. A 20 by 16 rectangle with limit 13 gives a
  // 13-pixel square, 3 pixels from the left and 1 from the top, because halves round down.
  const int size = std::min({static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top), limit});
  const LONG x = r.left + (r.right - r.left - size) / 2;
  const LONG y = r.top + (r.bottom - r.top - size) / 2;
  return RECT{x, y, x + size, y + size};
}

// A check mark (three strokes, three pixels thick) in box.
void DrawCheckMark(HDC dc, const RECT& box, COLORREF color) {
  const int w = box.right - box.left;
  const int h = box.bottom - box.top;
  // The mark is laid out on a grid of 7 by 7 units. Boxes under 14 pixels get one-pixel units, and
  // a 14-pixel box gets two-pixel units.
  const int unit = std::max(1, std::min(w, h) / 7);
  const LONG x = box.left + (w - 7 * unit) / 2;
  const LONG y = box.top + (h - 7 * unit) / 2 + unit;
  HBRUSH brush = ::CreateSolidBrush(color);
  // Down-right stroke of three columns, then up-right stroke of four.
  for (int i = 0; i < 7; ++i) {
    // Over the seven columns rise runs 0, 1, 2, 3, 2, 1, 0, so the lowest point is the fourth
    // column. Each bar starts rise units below y and is two units high, which makes neighbouring
    // columns overlap and the stroke look unbroken.
    const int rise = i < 3 ? i : 4 - (i - 2);
    const RECT bar{x + i * unit, y + (rise + 1) * unit - unit, x + (i + 1) * unit,
                   y + (rise + 3) * unit - unit};
    ::FillRect(dc, &bar, brush);
  }
  ::DeleteObject(brush);
}

enum class Arrow { Up, Down, Left, Right };

// Builds a triangle around the centre, with shift moving it right and down alike for a pushed
// button. In a 16 by 16 rectangle half is 4, so a down arrow has its base from cx - 4 to cx + 4 at
// cy - 2 and its tip at cy + 3.
void DrawArrow(HDC dc, const RECT& r, Arrow arrow, COLORREF color, int shift) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int half = std::max(1, std::min(w, h) / 4);  // half the triangle's base
  const LONG cx = r.left + w / 2 + shift;
  const LONG cy = r.top + h / 2 + shift;
  POINT p[3];
  switch (arrow) {
    case Arrow::Up:
      p[0] = {cx - half, cy + half / 2};
      p[1] = {cx + half, cy + half / 2};
      p[2] = {cx, cy - half / 2 - 1};
      break;
    case Arrow::Down:
      p[0] = {cx - half, cy - half / 2};
      p[1] = {cx + half, cy - half / 2};
      p[2] = {cx, cy + half / 2 + 1};
      break;
    case Arrow::Left:
      p[0] = {cx + half / 2, cy - half};
      p[1] = {cx + half / 2, cy + half};
      p[2] = {cx - half / 2 - 1, cy};
      break;
    case Arrow::Right:
      p[0] = {cx - half / 2, cy - half};
      p[1] = {cx - half / 2, cy + half};
      p[2] = {cx + half / 2 + 1, cy};
      break;
  }
  ui::FillPolygonColor(dc, p, 3, color);
}

enum class Glyph { Close, Maximize, Restore, Minimize };

// The glyph is sized from the button's shorter side: a 16 by 14 button gives size 7, starting 4
// pixels in and 3 down. The minimum of 3 keeps something visible on tiny buttons. color is a
// system colour index.
void DrawCaptionGlyph(HDC dc, const RECT& button, Glyph glyph, int color, int shift) {
  const int w = button.right - button.left;
  const int h = button.bottom - button.top;
  const int size = std::max(3, std::min(w, h) - 7);
  const LONG x = button.left + (w - size) / 2 + shift;
  const LONG y = button.top + (h - size) / 2 + shift;
  switch (glyph) {
    case Glyph::Close:
      // Each row adds one two-pixel dash to each diagonal, moving inward from both sides until
      // they cross. The cross is therefore size + 1 pixels wide.
      for (int i = 0; i < size; ++i) {
        Fill(dc, x + i, y + i, x + i + 2, y + i + 1, color);
        Fill(dc, x + size - 1 - i, y + i, x + size + 1 - i, y + i + 1, color);
      }
      break;
    case Glyph::Maximize: {
      const RECT box{x, y, x + size + 1, y + size};
      ::FrameRect(dc, &box, ::GetSysColorBrush(color));
      // A second line under the frame's top edge thickens it into a title bar.
      Fill(dc, x, y + 1, x + size + 1, y + 2, color);
      break;
    }
    case Glyph::Restore: {
      // With size 7 each small window is 4 pixels square, the back one 3 pixels to the right and
      // the front one 3 pixels down, so together they still span 7.
      const int small = std::max(3, size - 3);
      const RECT back{x + 3, y, x + 3 + small, y + small};
      const RECT front{x, y + 3, x + small, y + 3 + small};
      ::FrameRect(dc, &back, ::GetSysColorBrush(color));
      Fill(dc, back.left, back.top + 1, back.right, back.top + 2, color);
      // Blanks the front window's area before framing it; otherwise the back window's lines would
      // show through.
      Fill(dc, front.left, front.top, front.right, front.bottom, COLOR_BTNFACE);
      ::FrameRect(dc, &front, ::GetSysColorBrush(color));
      Fill(dc, front.left, front.top + 1, front.right, front.top + 2, color);
      break;
    }
    case Glyph::Minimize: Fill(dc, x, y + size - 2, x + size - 1, y + size, color); break;
  }
}

void FrameColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FrameRect(dc, &r, brush);
  ::DeleteObject(brush);
}

// A push button's face and edges; returns the content shift (1 when pushed).
int DrawPushFace(HDC dc, RECT r, UINT state) {
  // A checked push button looks the same as one held down.
  const bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
  if (const ui::Theme& t = ui::CurrentTheme(); t.flat) {
    // A plain face that darkens while held, framed in one line.
    ui::FillColor(dc, r, pushed ? t.facePressed : (state & DFCS_HOT) != 0 ? t.faceOver : t.face);
    FrameColor(dc, r, t.line);
    // The flat face shows a press by colour alone, so the content stays where it is.
    return 0;
  }
  // DFCS_FLAT gives a single one-pixel edge in place of the usual two.
  if ((state & DFCS_FLAT) != 0) {
    ::DrawEdge(dc, &r, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
  } else {
    ::DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
  }
  return pushed ? 1 : 0;
}

BOOL DrawButtonControl(HDC dc, const RECT& r, UINT state) {
  const bool inactive = (state & DFCS_INACTIVE) != 0;
  // Push buttons are tested first and radio buttons later. DFCS_BUTTONCHECK is 0 and cannot be
  // tested, so whatever is left over is drawn as a check box.
  if ((state & DFCS_BUTTONPUSH) != 0) {
    DrawPushFace(dc, r, state);
    return TRUE;
  }
  const RECT box = CentredSquare(r, 13);
  if (const ui::Theme& t = ui::CurrentTheme(); t.flat) {
    const bool checked = (state & DFCS_CHECKED) != 0;
    const bool grey = inactive || (state & DFCS_BUTTON3STATE) != 0;
    const COLORREF mark = grey ? t.inkOff : t.accent;
    // Pushed takes precedence over inactive, and only a control that is neither gets the paper
    // colour.
    const COLORREF inside = (state & DFCS_PUSHED) != 0 ? t.facePressed : inactive ? t.face : t.paper;
    if ((state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) != 0) {
      ui::FillEllipseColor(dc, box, inside, checked ? mark : t.line);
      if (checked) {
        RECT dot = box;
        // A 13-pixel circle gives an inset of 3 and so a 7-pixel dot. The classic branch below
        // divides by 3 instead, for an inset of 4 and a 5-pixel dot.
        const int inset = (box.right - box.left) / 4;
        ::InflateRect(&dot, -inset, -inset);
        ui::FillEllipseColor(dc, dot, mark, mark);
      }
      return TRUE;
    }
    // Check box: a framed square, filled with the mark's colour when checked.
    ui::FillColor(dc, box, checked ? mark : inside);
    FrameColor(dc, box, checked ? mark : t.line);
    if (checked) {
      // Keeps the mark inside the one-pixel frame.
      RECT inner = box;
      ::InflateRect(&inner, -1, -1);
      DrawCheckMark(dc, inner, t.accentInk);
    }
    return TRUE;
  }
  if ((state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) != 0) {
    const COLORREF inside =
        ::GetSysColor((state & DFCS_PUSHED) != 0 || inactive ? COLOR_BTNFACE : COLOR_WINDOW);
    ui::FillEllipseColor(dc, box, inside, ::GetSysColor(COLOR_BTNSHADOW));
    if ((state & DFCS_CHECKED) != 0) {
      RECT dot = box;
      const int inset = (box.right - box.left) / 3;
      ::InflateRect(&dot, -inset, -inset);
      const COLORREF ink = ::GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
      ui::FillEllipseColor(dc, dot, ink, ink);
    }
    return TRUE;
  }
  // Check box (also three-state: checked shows a grey mark).
  RECT edge = box;
  ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // BF_ADJUST has shrunk edge by two pixels a side, so a 13-pixel box leaves 9 to fill here and to
  // hold the mark.
  const bool face = (state & DFCS_PUSHED) != 0 || inactive ||
                    ((state & DFCS_BUTTON3STATE) != 0 && (state & DFCS_CHECKED) != 0);
  ui::FillSysColor(dc, edge, face ? COLOR_BTNFACE : COLOR_WINDOW);
  if ((state & DFCS_CHECKED) != 0) {
    const bool grey = inactive || (state & DFCS_BUTTON3STATE) != 0;
    DrawCheckMark(dc, edge, ::GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  }
  return TRUE;
}

BOOL DrawScrollControl(HDC dc, const RECT& r, UINT state) {
  // The low byte holds the kind of control; the state flags all lie above it.
  const UINT kind = state & 0xFF;
  if (kind == DFCS_SCROLLSIZEGRIP) {
    ui::FillSysColor(dc, r, COLOR_BTNFACE);
    // Draws three diagonal ridges 4 pixels apart, starting 3, 7 and 11 pixels from the right edge.
    // Each is a highlight line with a shadow line one pixel further up and left.
    for (int i = 0; i < 3; ++i) {
      const int off = 4 * i + 3;
      for (int k = 0; k < 2; ++k) {
        const int color = k == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
        // The old pen is kept so it can be put back before the new one is deleted, since GDI
        // objects must not be deleted while selected.
        HGDIOBJ old = ::SelectObject(dc, pen);
        ::MoveToEx(dc, r.right - off - k, r.bottom - 1, nullptr);
        ::LineTo(dc, r.right, r.bottom - off - k - 1);
        ::SelectObject(dc, old);
        ::DeleteObject(pen);
      }
    }
    return TRUE;
  }
  int shift = 0;
  COLORREF ink = ::GetSysColor((state & DFCS_INACTIVE) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  if (const ui::Theme& t = ui::CurrentTheme(); t.flat) {
    // Arrow buttons are part of their bar or field: no frame, the face
    // darkens while held.
    const bool pushed = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    ui::FillColor(dc, r, pushed ? t.facePressed : (state & DFCS_HOT) != 0 ? t.faceOver : t.face);
    ink = (state & DFCS_INACTIVE) != 0 ? t.inkOff : pushed ? t.accent : t.inkMuted;
  } else {
    shift = DrawPushFace(dc, r, state);
  }
  // The face is already painted by now, so an unknown kind returns FALSE but still leaves a blank
  // button.
  switch (kind) {
    case DFCS_SCROLLUP: DrawArrow(dc, r, Arrow::Up, ink, shift); break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: DrawArrow(dc, r, Arrow::Down, ink, shift); break;
    case DFCS_SCROLLLEFT: DrawArrow(dc, r, Arrow::Left, ink, shift); break;
    case DFCS_SCROLLRIGHT: DrawArrow(dc, r, Arrow::Right, ink, shift); break;
    default: return FALSE;
  }
  return TRUE;
}

// Menu marks are drawn in the DC's text colour on the background as it is, so
// they follow the item's highlight.
BOOL DrawMenuControl(HDC dc, const RECT& r, UINT state) {
  const COLORREF ink = ::GetTextColor(dc);
  switch (state & 0xFF) {
    case DFCS_MENUARROW: DrawArrow(dc, r, Arrow::Right, ink, 0); return TRUE;
    // Despite its name, this value draws an arrow pointing left.
    case DFCS_MENUARROWRIGHT: DrawArrow(dc, r, Arrow::Left, ink, 0); return TRUE;
    // A full 14-pixel square gives the mark two-pixel units; anything smaller drops to one.
    case DFCS_MENUCHECK: DrawCheckMark(dc, CentredSquare(r, 14), ink); return TRUE;
    case DFCS_MENUBULLET: {
      RECT dot = CentredSquare(r, 6);
      ui::FillEllipseColor(dc, dot, ink, ink);
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL DrawCaptionControl(HDC dc, const RECT& r, UINT state) {
  const bool pushed = (state & DFCS_PUSHED) != 0;
  // Read once because it decides both the background and whether the glyph moves when pushed.
  const bool flat = ui::CurrentTheme().flat;
  if (flat) {
    // On the caption bar itself, darkening while held.
    ui::FillColor(dc, r, pushed ? ui::CurrentTheme().facePressed : ::GetSysColor(COLOR_ACTIVECAPTION));
  } else {
    ui::FillSysColor(dc, r, COLOR_BTNFACE);
    if (pushed)
      ui::DrawOnePixelEdge(dc, r, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
    else
      ui::DrawOnePixelEdge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  }
  Glyph glyph;
  switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: glyph = Glyph::Close; break;
    case DFCS_CAPTIONMIN: glyph = Glyph::Minimize; break;
    case DFCS_CAPTIONMAX: glyph = Glyph::Maximize; break;
    case DFCS_CAPTIONRESTORE: glyph = Glyph::Restore; break;
    // As with scroll controls, the background has been drawn even when the kind is unknown.
    default: return FALSE;
  }
  DrawCaptionGlyph(dc, r, glyph, (state & DFCS_INACTIVE) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT,
                   pushed && !flat ? 1 : 0);
  return TRUE;
}

}  // namespace

namespace ui {

// The brush from GetSysColorBrush belongs to the system, so it is not deleted here, unlike the
// brushes made by the helpers below.
void FillSysColor(HDC dc, const RECT& r, int color) {
  if (r.right > r.left && r.bottom > r.top) ::FillRect(dc, &r, ::GetSysColorBrush(color));
}

void FillColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &r, brush);
  ::DeleteObject(brush);
}

void FillPolygonColor(HDC dc, const POINT* points, int count, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  // Polygon outlines with the current pen, so a pen of the fill colour makes the border blend into
  // the shape. Both old objects go back into the DC before the new ones are deleted.
  HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  ::Polygon(dc, points, count);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
}

void FillEllipseColor(HDC dc, const RECT& r, COLORREF fill, COLORREF outline) {
  HBRUSH brush = ::CreateSolidBrush(fill);
  HPEN pen = ::CreatePen(PS_SOLID, 1, outline);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  HGDIOBJ oldPen = ::SelectObject(dc, pen);
  ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
  ::SelectObject(dc, oldPen);
  ::SelectObject(dc, oldBrush);
  ::DeleteObject(pen);
  ::DeleteObject(brush);
}

// The four strips do not overlap, and the top-right and bottom-left corners go to dark. A 4 by 4
// rectangle gets 5 light pixels and 7 dark ones, the whole border of 12.
void DrawOnePixelEdge(HDC dc, const RECT& r, int light, int dark) {
  Fill(dc, r.left, r.top, r.right - 1, r.top + 1, light);
  Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, light);
  Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
  Fill(dc, r.right - 1, r.top, r.right, r.bottom - 1, dark);
}

}  // namespace ui

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (hDC == nullptr || lprc == nullptr) return FALSE;
  const RECT r = *lprc;
  // An empty rectangle counts as success with nothing to draw.
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // Walk the border once, clockwise, inverting every other pixel.
  int step = 0;
  // step runs on across all four sides, so the dots keep their rhythm around the corners.
  auto dot = [&](int x, int y) {
    if (step++ % 2 == 0) InvertPixel(hDC, x, y);
  };
  // Each side skips corners already visited, because inverting a pixel twice would undo it. A 4 by
  // 3 rectangle visits 4 + 2 + 3 + 1 = 10 pixels and inverts 5.
  for (int x = r.left; x < r.right; ++x) dot(x, r.top);
  for (int y = r.top + 1; y < r.bottom; ++y) dot(r.right - 1, y);
  // In a rectangle one pixel high the bottom row is the top row, so it is not walked again; the
  // next test does the same for one pixel wide.
  if (r.bottom - 1 > r.top) {
    for (int x = r.right - 2; x >= r.left; --x) dot(x, r.bottom - 1);
  }
  if (r.right - 1 > r.left) {
    for (int y = r.bottom - 2; y > r.top; --y) dot(r.left, y);
  }
  return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  if (hdc == nullptr || qrc == nullptr) return FALSE;
  RECT r = *qrc;
  // Outer and inner edge colours (top-left, bottom-right) of each kind.
  struct Pair {
    int light;
    int dark;
  };
  const bool soft = (grfFlags & BF_SOFT) != 0;
  const bool flat = (grfFlags & (BF_FLAT | BF_MONO)) != 0;
  const int mono = (grfFlags & BF_MONO) != 0 ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW;
  // A light of -1 marks an edge that was not asked for. If both the raised and the sunken bit are
  // set, the sunken assignment comes later and wins.
  Pair outer{-1, -1};
  Pair inner{-1, -1};
  if ((edge & BDR_RAISEDOUTER) != 0) outer = {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
  if ((edge & BDR_SUNKENOUTER) != 0) outer = {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  if ((edge & BDR_RAISEDINNER) != 0) inner = {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
  if ((edge & BDR_SUNKENINNER) != 0) inner = {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
  // An explicit BF_FLAT or BF_MONO overrides the theme and takes the branch below.
  if (!flat && ui::CurrentTheme().flat) {
    // The theme's flat look: the first edge is a line in the frame colour, a
    // second one melts into the face (raised) or the field (sunken) inside.
    const int lineColor = COLOR_BTNSHADOW;
    const int innerColor = (edge & BDR_SUNKENINNER) != 0 ? COLOR_WINDOW : COLOR_BTNFACE;
    if (outer.light >= 0) {
      outer = {lineColor, lineColor};
      if (inner.light >= 0) inner = {innerColor, innerColor};
    } else if (inner.light >= 0) {
      inner = {lineColor, lineColor};
    }
  } else if (flat) {
    if (outer.light >= 0) outer = {mono, mono};
    // Together with the next line this gives both sides of the inner edge the same colour: the
    // window colour for BF_MONO, otherwise the button face.
    if (inner.light >= 0) inner = {(grfFlags & BF_MONO) != 0 ? COLOR_WINDOW : COLOR_BTNFACE, inner.light};
    if (inner.light >= 0) inner.dark = inner.light;
  }
  // The outer edge comes first and shrinks r, so the inner one lands just inside it. If the outer
  // edge is absent, the inner one is drawn at the rectangle's own border.
  for (const Pair& pair : {outer, inner}) {
    if (pair.light < 0) continue;
    if (r.right <= r.left || r.bottom <= r.top) break;
    if ((grfFlags & BF_TOP) != 0) Fill(hdc, r.left, r.top, r.right, r.top + 1, pair.light);
    if ((grfFlags & BF_LEFT) != 0) Fill(hdc, r.left, r.top, r.left + 1, r.bottom, pair.light);
    // Bottom and right are painted after top and left, so they take the corners they share with
    // them.
    if ((grfFlags & BF_BOTTOM) != 0) Fill(hdc, r.left, r.bottom - 1, r.right, r.bottom, pair.dark);
    if ((grfFlags & BF_RIGHT) != 0) Fill(hdc, r.right - 1, r.top, r.right, r.bottom, pair.dark);
    // Only sides that were drawn move inward, so an edge without BF_LEFT keeps its left bound.
    if ((grfFlags & BF_TOP) != 0) ++r.top;
    if ((grfFlags & BF_LEFT) != 0) ++r.left;
    if ((grfFlags & BF_BOTTOM) != 0) --r.bottom;
    if ((grfFlags & BF_RIGHT) != 0) --r.right;
  }
  // r now excludes the drawn edges, so the fill cannot cover them.
  if ((grfFlags & BF_MIDDLE) != 0)
    ui::FillSysColor(hdc, r, (grfFlags & BF_MONO) != 0 ? COLOR_WINDOW : COLOR_BTNFACE);
  if ((grfFlags & BF_ADJUST) != 0) *qrc = r;
  return TRUE;
}

// uType must be settled first because the same low uState value means different things: 1 is a
// minimize button, a menu check or a down arrow. lprc is only read.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState) {
  if (hdc == nullptr || lprc == nullptr) return FALSE;
  const RECT r = *lprc;
  switch (uType) {
    case DFC_BUTTON: return DrawButtonControl(hdc, r, uState);
    case DFC_SCROLL: return DrawScrollControl(hdc, r, uState);
    case DFC_MENU: return DrawMenuControl(hdc, r, uState);
    case DFC_CAPTION: return DrawCaptionControl(hdc, r, uState);
    default: return FALSE;
  }
}
