// Lines, shapes, rectangle and region fills, pixels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/region_kind.h"

using namespace gdi;

namespace {

// The selected pen resolved for drawing, with its width in device pixels. null stays true for a
// missing or PS_NULL pen, and callers test it before they stroke.
struct PenStroke {
  bool null = true;
  double width = 1;
  Paint paint;
  int style = PS_SOLID;
};

PenStroke PenOf(const Dc& dc) {
  PenStroke stroke;
  const Pen* pen = dc.pen();
  if (pen == nullptr || (pen->log.lopnStyle & PS_STYLE_MASK) == PS_NULL) return stroke;
  stroke.null = false;
  stroke.style = static_cast<int>(pen->log.lopnStyle & PS_STYLE_MASK);
  // Widths of 0 and 1 stay one pixel at any scale. Wider pens scale to a whole number of pixels,
  // at least 1: a scaled width of 0.3 rounds to 0 and is raised to 1.
  stroke.width = pen->log.lopnWidth.x <= 1 ? 1 : std::max(1.0, std::round(ScaleX(dc, pen->log.lopnWidth.x)));
  stroke.paint = ColorPaint(pen->log.lopnColor);
  return stroke;
}

bool HasBrush(const Dc& dc) { return dc.brush() != nullptr && dc.brush()->log.lbStyle != BS_NULL; }

// Device point on the surface.
POINT At(const Dc& dc, int x, int y) {
  POINT p = ToDevice(dc, x, y);
  // ToDevice gives a point relative to the DC; adding the origin gives the surface coordinates
  // that Render works in.
  return POINT{p.x + dc.origin.x, p.y + dc.origin.y};
}

void SetupStroke(cairo_t* cr, const PenStroke& pen) {
  cairo_set_line_width(cr, pen.width);
  if (pen.width > 1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Returning here means dash styles apply only to one-pixel pens; wide ones are drawn solid.
    return;
  }
  // Butt caps add nothing past the ends, so thin lines cover just the length that SegmentsPath
  // works out.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  static const double kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                      kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (pen.style) {
    case PS_DASH: cairo_set_dash(cr, kDash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, kDot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(cr, kDashDot, 4, 0); break;
    case PS_DASHDOTDOT: cairo_set_dash(cr, kDashDotDot, 6, 0); break;
    default: break;
  }
}

// Pixel centres lie at .5; odd widths stroke along them.
double Half(const PenStroke& pen) { return static_cast<int>(pen.width) % 2 ? 0.5 : 0.0; }

// Segments that leave out their last point, as GDI lines do. The spine runs
// between pixel centres so that no pixel centre lies on the stroke's edge: a
// thin line covers [p0, p1) along its direction, a wide one p0..p1-1 plus its caps.
void SegmentsPath(cairo_t* cr, const std::vector<POINT>& pts, const PenStroke& pen) {
  double half = Half(pen);
  for (size_t i = 1; i < pts.size(); ++i) {
    double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
    double len = std::hypot(dx, dy);
    // A segment without length has no direction, and dividing by len would give NaN, so it draws
    // nothing.
    if (len == 0) continue;
    double ux = dx / len, uy = dy / len;
    // A thin line from (0, 0) to (10, 0) runs from x = 0 to 10 at y = 0.5 and covers pixels 0 to
    // 9. At width 3 it runs from 0.5 to 9.5, and the round caps add 1.5 at each end.
    double back = pen.width > 1 ? 0.0 : 0.5, cut = pen.width > 1 ? 1.0 : 0.5;
    // Each segment starts its own subpath, so line joins never come into play. The point a segment
    // leaves out is covered by the start of the next one, or by the caps of a wide pen.
    cairo_move_to(cr, pts[i - 1].x + half - ux * back, pts[i - 1].y + half - uy * back);
    cairo_line_to(cr, pts[i].x + half - ux * cut, pts[i].y + half - uy * cut);
  }
}

void StrokePolyline(Dc& dc, const std::vector<POINT>& pts) {
  PenStroke pen = PenOf(dc);
  if (pen.null || pts.size() < 2) return;
  // All segments go into one stroke, so a pixel shared by two of them is combined once. Stroked
  // separately, an XOR would cancel itself where they meet.
  Render(dc, dc.state.rop2, pen.paint, [&](cairo_t* cr) {
    SetupStroke(cr, pen);
    SegmentsPath(cr, pts, pen);
    cairo_stroke(cr);
  });
}

// Fills with the brush, then outlines with the pen, the same path built by `path`
// (given the inset of the outline's centre line).
void FillAndStroke(Dc& dc, const std::function<void(cairo_t*, double inset)>& path) {
  // The fill has to come first so that the outline lies on top of it.
  if (HasBrush(dc)) {
    Render(dc, dc.state.rop2, BrushPaint(dc, *dc.brush()), [&](cairo_t* cr) {
      path(cr, 0.5);
      cairo_fill(cr);
    });
  }
  PenStroke pen = PenOf(dc);
  if (!pen.null) {
    Render(dc, dc.state.rop2, pen.paint, [&](cairo_t* cr) {
      SetupStroke(cr, pen);
      // Odd widths put the centre line on the pixel centres just inside the box, even widths on
      // the box edge itself.
      path(cr, Half(pen) ? 0.5 : 0.0);
      cairo_stroke(cr);
    });
  }
}

RECT DeviceBox(const Dc& dc, int left, int top, int right, int bottom) {
  RECT r = ToDeviceRect(dc, RECT{left, top, right, bottom});
  // The same shift that At applies to points, so boxes and points share surface coordinates.
  OffsetRect(&r, dc.origin.x, dc.origin.y);
  return r;
}

void EllipsePath(cairo_t* cr, double l, double t, double r, double b) {
  // The inset can use up a small box. A scale of zero would also put the cairo context into an
  // error state.
  if (r <= l || b <= t) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring drops the scale but keeps the path, so a later stroke has the same thickness all
  // round instead of being stretched with the ellipse.
  cairo_restore(cr);
}

void RoundRectPath(cairo_t* cr, double l, double t, double r, double b, double rx, double ry) {
  // Radii stop at half the box, where opposite corners meet: rx = 15 in a box 20 wide becomes 10.
  rx = std::min(rx, (r - l) / 2);
  ry = std::min(ry, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  auto corner = [&](double cx, double cy, double a0, double a1) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a1);
    cairo_restore(cr);
  };
  // Without a fresh subpath the first arc would be joined by a line to any earlier current point.
  cairo_new_sub_path(cr);
  // The corners run clockwise from the top right, since angles grow clockwise when y points down.
  // cairo_arc draws a line from the current point to the start of each arc, which makes three of
  // the sides; closing the path adds the top one.
  corner(r - rx, t + ry, -M_PI / 2, 0);
  corner(r - rx, b - ry, 0, M_PI / 2);
  corner(l + rx, b - ry, M_PI / 2, M_PI);
  corner(l + rx, t + ry, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Arc and Pie: counterclockwise on the screen from the start radial to the end radial.
BOOL ArcShape(HDC hdc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye, bool pie) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  RECT box = DeviceBox(*dc, left, top, right, bottom);
  POINT s = At(*dc, xs, ys), e = At(*dc, xe, ye);
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  // Angles are measured from the box centre with y pointing down, so a growing angle turns
  // clockwise on the screen. That is why the arc below is drawn with cairo_arc_negative.
  double a0 = std::atan2(s.y - cy, s.x - cx), a1 = std::atan2(e.y - cy, e.x - cx);
  auto path = [&](cairo_t* cr, double inset) {
    double rx = (box.right - box.left) / 2.0 - inset, ry = (box.bottom - box.top) / 2.0 - inset;
    if (rx <= 0 || ry <= 0) return;
    // The radials meet in the centre pixel, as GDI draws them.
    if (pie) cairo_move_to(cr, std::floor(cx) + 0.5, std::floor(cy) + 0.5);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Radial angles are taken on the ellipse, not the circle it was scaled from.
    double b0 = std::atan2(std::sin(a0) / ry, std::cos(a0) / rx);
    double b1 = std::atan2(std::sin(a1) / ry, std::cos(a1) / rx);
    // Taking off a full turn keeps the sweep counterclockwise: from 0 to pi/2 becomes 0 to -3pi/2,
    // three quarters of a turn. Equal angles give the whole ellipse, where cairo would otherwise
    // draw nothing.
    cairo_arc_negative(cr, 0, 0, 1, b0, b1 >= b0 ? b1 - 2 * M_PI : b1);
    // Closes back to the centre point set before the arc, which gives the second straight side.
    if (pie) cairo_close_path(cr);
    cairo_restore(cr);
  };
  if (pie) {
    FillAndStroke(*dc, path);
  } else {
    // An arc has no interior, so the brush is not used and only the pen draws.
    PenStroke pen = PenOf(*dc);
    if (!pen.null) {
      Render(*dc, dc->state.rop2, pen.paint, [&](cairo_t* cr) {
        SetupStroke(cr, pen);
        path(cr, 0.5);
        cairo_stroke(cr);
      });
    }
  }
  return TRUE;
}

// Fills device rectangles (surface coordinates) with a paint and a rop2.
void FillDeviceRegion(Dc& dc, const cairo_region_t* rgn, const Paint& paint, int rop2) {
  const auto fill = [&](cairo_t* cr) {
    int n = cairo_region_num_rectangles(rgn);
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(rgn, i, &r);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_fill(cr);
  };
  // rgn is both the shape and the limit: fill reaches nothing outside it, so a small inversion
  // needs no mask for the whole clip.
  Render(dc, rop2, paint, fill, rgn);
}

// A region in logical units, moved to the surface.
RegionPtr DeviceRegion(const Dc& dc, const cairo_region_t* logical) {
  RegionPtr out(cairo_region_create());
  int n = cairo_region_num_rectangles(logical);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(logical, i, &r);
    // Each rectangle is mapped on its own and merged again, because rounding can make neighbours
    // overlap or shrink one to nothing; the test below drops the empty ones.
    RECT d = DeviceBox(dc, r.x, r.y, r.x + r.width, r.y + r.height);
    cairo_rectangle_int_t c{d.left, d.top, d.right - d.left, d.bottom - d.top};
    if (c.width > 0 && c.height > 0) cairo_region_union_rectangle(out.get(), &c);
  }
  return out;
}

std::shared_ptr<Brush> BrushArg(HBRUSH brush) { return Find<Brush>(brush, OBJ_BRUSH); }

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // Must be read before the new position overwrites it. Positions are kept in logical units and
  // mapped only when a line is drawn.
  if (previous) *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  auto dc = FindDc(hdc);
  if (!dc || position == nullptr) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state.position;
  StrokePolyline(*dc, {At(*dc, from.x, from.y), At(*dc, x, y)});
  // The position moves even when a null pen draws nothing. The end point was left out of this
  // line, so the next LineTo starts by covering it.
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (points == nullptr || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<POINT> pts;
  // Points are mapped up front, so the stroke works in surface coordinates. The current position
  // is neither used nor moved.
  for (int i = 0; i < count; ++i) pts.push_back(At(*dc, points[i].x, points[i].y));
  StrokePolyline(*dc, pts);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (points == nullptr || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<POINT> pts;
  for (int i = 0; i < count; ++i) pts.push_back(At(*dc, points[i].x, points[i].y));
  FillAndStroke(*dc, [&](cairo_t* cr, double inset) {
    (void)inset;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);  // ALTERNATE, the default fill mode
    cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
    // Vertices sit on pixel centres whatever the pen width; the inset has a meaning only for
    // shapes built from a box.
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
    cairo_close_path(cr);
  });
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  RECT b = DeviceBox(*dc, left, top, right, bottom);
  // Resolved before the fill, because the fill size depends on whether there is an outline.
  PenStroke pen = PenOf(*dc);
  if (HasBrush(*dc)) {
    // Without a pen the fill stops one pixel short on the right and bottom, as in GDI.
    int cut = pen.null ? 1 : 0;
    Render(*dc, dc->state.rop2, BrushPaint(*dc, *dc->brush()), [&](cairo_t* cr) {
      cairo_rectangle(cr, b.left, b.top, b.right - b.left - cut, b.bottom - b.top - cut);
      cairo_fill(cr);
    });
  }
  if (!pen.null) {
    Render(*dc, dc->state.rop2, pen.paint, [&](cairo_t* cr) {
      SetupStroke(cr, pen);
      // Half the pen width inward keeps the whole outline within the box: for 0 to 10 at width 3
      // the centre line runs from 1.5 to 8.5, and the ink covers 0 to 3 and 7 to 10.
      double w = pen.width / 2;
      cairo_rectangle(cr, b.left + w, b.top + w, b.right - b.left - 2 * w, b.bottom - b.top - 2 * w);
      cairo_stroke(cr);
    });
  }
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  RECT b = DeviceBox(*dc, left, top, right, bottom);
  FillAndStroke(*dc, [&](cairo_t* cr, double inset) {
    EllipsePath(cr, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset);
  });
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  RECT b = DeviceBox(*dc, left, top, right, bottom);
  // width and height are the full axes of the corner ellipse, so half of each is the radius.
  double rx = ScaleX(*dc, width) / 2, ry = ScaleY(*dc, height) / 2;
  FillAndStroke(*dc, [&](cairo_t* cr, double inset) {
    RoundRectPath(cr, b.left + inset, b.top + inset, b.right - inset, b.bottom - inset, rx, ry);
  });
  return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return ArcShape(dc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, true);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  auto br = BrushArg(brush);
  if (!br || rect == nullptr) return 0;
  // A null brush counts as success with nothing painted.
  if (br->log.lbStyle == BS_NULL) return 1;
  RECT b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
  RegionPtr rgn(RectRegion(b.left, b.top, b.right, b.bottom));
  // The operation is fixed to a plain copy, so the DC's rop2 has no influence here.
  FillDeviceRegion(*dc, rgn.get(), BrushPaint(*dc, *br), R2_COPYPEN);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  auto br = BrushArg(brush);
  if (!br || rect == nullptr) return 0;
  // Emptiness is tested on the logical rectangle, before mapping, so an inverted one also succeeds
  // without drawing.
  if (br->log.lbStyle == BS_NULL || IsRectEmpty(rect)) return 1;
  RECT b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
  RegionPtr frame(RectRegion(b.left, b.top, b.right, b.bottom));
  RegionPtr inner(RectRegion(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1));
  cairo_region_subtract(frame.get(), inner.get());
  FillDeviceRegion(*dc, frame.get(), BrushPaint(*dc, *br), R2_COPYPEN);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  auto dc = FindDc(hdc);
  if (!dc || rect == nullptr) return FALSE;
  RECT b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
  RegionPtr rgn(RectRegion(b.left, b.top, b.right, b.bottom));
  // R2_NOT ignores the pen value, so the colour passed is arbitrary. Inverting the same rectangle
  // twice restores its colours.
  FillDeviceRegion(*dc, rgn.get(), ColorPaint(0), R2_NOT);
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  auto dc = FindDc(hdc);
  auto rgn = FindRegion(region);
  auto br = BrushArg(brush);
  if (!dc || !rgn || !br) return FALSE;
  if (br->log.lbStyle == BS_NULL) return TRUE;
  // Region handles hold logical units, so the region is mapped through this DC each time it is
  // painted.
  RegionPtr dev = DeviceRegion(*dc, rgn->rgn.get());
  FillDeviceRegion(*dc, dev.get(), BrushPaint(*dc, *br), R2_COPYPEN);
  return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  // FillRgn takes a handle, so the selected brush is passed by its handle and looked up again
  // there.
  return FillRgn(hdc, region, static_cast<HBRUSH>(ToHandle<HGDIOBJ>(dc->state.brush.handle())));
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  auto dc = FindDc(hdc);
  auto rgn = FindRegion(region);
  if (!dc || !rgn) return FALSE;
  RegionPtr dev = DeviceRegion(*dc, rgn->rgn.get());
  // As in InvertRect, the colour plays no part and a second call undoes the first.
  FillDeviceRegion(*dc, dev.get(), ColorPaint(0), R2_NOT);
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  auto dc = FindDc(hdc);
  auto rgn = FindRegion(region);
  auto br = BrushArg(brush);
  if (!dc || !rgn || !br) return FALSE;
  // Needed for the loops below too: a step of 0 would never get past the end value.
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The frame is the region minus the region shrunk by width x height: a pixel
  // stays inside when the region holds it moved every way by up to that much.
  RegionPtr inner(cairo_region_copy(rgn->rgn.get()));
  // Each loop takes three values, -width, 0 and width, so nine shifted copies are intersected. For
  // a 20 x 20 square with width 3 and height 2, what remains is x from 3 to 17 and y from 2 to 18.
  for (int dx = -width; dx <= width; dx += width) {
    for (int dy = -height; dy <= height; dy += height) {
      RegionPtr moved(cairo_region_copy(rgn->rgn.get()));
      cairo_region_translate(moved.get(), dx, dy);
      cairo_region_intersect(inner.get(), moved.get());
    }
  }
  RegionPtr frame(cairo_region_copy(rgn->rgn.get()));
  cairo_region_subtract(frame.get(), inner.get());
  // The frame is worked out in logical units and mapped last, so its thickness scales with the DC.
  RegionPtr dev = DeviceRegion(*dc, frame.get());
  FillDeviceRegion(*dc, dev.get(), BrushPaint(*dc, *br), R2_COPYPEN);
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  POINT p = At(*dc, x, y);
  RegionPtr clip = EffectiveClip(*dc);
  if (!cairo_region_contains_point(clip.get(), p.x, p.y)) return CLR_INVALID;
  // Without pixel memory to write to, the pixel is painted as a 1 x 1 rectangle.
  if (!dc->isImage()) {
    Render(*dc, R2_COPYPEN, ColorPaint(color), [&](cairo_t* cr) {
      cairo_rectangle(cr, p.x, p.y, 1, 1);
      cairo_fill(cr);
    });
    return color & 0xFFFFFF;
  }
  Pixels px(dc->target());
  // PixelOf sets alpha to 0xFF, so the pixel becomes opaque whatever was there. The DC's rop2 is
  // not applied.
  px.row(p.y)[p.x] = PixelOf(color);
  return color & 0xFFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto dc = FindDc(hdc);
  // Reading needs pixel memory, so other surfaces report CLR_INVALID, just as points outside the
  // clip do.
  if (!dc || !dc->isImage()) return CLR_INVALID;
  POINT p = At(*dc, x, y);
  RegionPtr clip = EffectiveClip(*dc);
  if (!cairo_region_contains_point(clip.get(), p.x, p.y)) return CLR_INVALID;
  Pixels px(dc->target());
  // ColorOf drops the alpha byte, so a fully transparent pixel of value 0 reads as black.
  return ColorOf(px.row(p.y)[p.x]);
}
