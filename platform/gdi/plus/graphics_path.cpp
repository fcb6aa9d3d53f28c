// Paths: figures of arcs and lines, rectangles and ellipses, replayed into cairo.
#include <cairo.h>

#include <cmath>

#include "platform/gdi/plus/gdiplus_graphics.h"

namespace Gdiplus {
namespace {

// The parameter of the point at angle `degrees` (seen from the centre) on an
// ellipse with half axes rx, ry: arcs are given by true angles.
double EllipseParameter(double degrees, double rx, double ry) {
  const double a = degrees * M_PI / 180.0;
  // Scaling the sine by rx and the cosine by ry undoes the stretch of the ellipse. For rx = 2, ry
  // = 1 and 45 degrees the result is atan2(2, 1), about 63.4 degrees, whose point (0.89, 0.89)
  // does lie at 45 degrees. Results stay within -pi to pi, so Replay has to unwrap them.
  return std::atan2(rx * std::sin(a), ry * std::cos(a));
}

}  // namespace

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return AddArc(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                static_cast<REAL>(height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  // Replay scales by the half axes, and a zero scale would put the cairo context into an error
  // state.
  if (width <= 0 || height <= 0) return lastStatus_ = InvalidParameter;
  segments_.push_back({Segment::kArc, x, y, width, height, startAngle, sweepAngle});
  return Ok;
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2) {
  return AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  segments_.push_back({Segment::kLine, x1, y1, x2, y2, 0, 0});
  return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& rect) {
  if (rect.Width < 0 || rect.Height < 0) return lastStatus_ = InvalidParameter;
  const auto x = static_cast<REAL>(rect.X), y = static_cast<REAL>(rect.Y);
  const auto r = static_cast<REAL>(rect.X + rect.Width), b = static_cast<REAL>(rect.Y + rect.Height);
  // Starting a figure keeps the rectangle from being joined to what came before. Two lines are
  // enough: Replay links the top's right end to the bottom's, and closing adds the left side. Zero
  // sizes are accepted here, unlike in AddEllipse.
  StartFigure();
  AddLine(x, y, r, y);
  AddLine(r, b, x, b);
  CloseFigure();
  return Ok;
}

Status GraphicsPath::AddEllipse(INT x, INT y, INT width, INT height) {
  if (width <= 0 || height <= 0) return lastStatus_ = InvalidParameter;
  StartFigure();
  AddArc(x, y, width, height, 0.0f, 360.0f);
  CloseFigure();
  return Ok;
}

Status GraphicsPath::StartFigure() {
  segments_.push_back({Segment::kStart, 0, 0, 0, 0, 0, 0});
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  segments_.push_back({Segment::kClose, 0, 0, 0, 0, 0, 0});
  return Ok;
}

Status GraphicsPath::Reset() {
  segments_.clear();
  // The fill mode goes back to its default along with the segments, so callers must set it again
  // after a reset.
  fillMode_ = FillModeAlternate;
  return Ok;
}

Status GraphicsPath::SetFillMode(FillMode fillMode) {
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return lastStatus_ = InvalidParameter;
  fillMode_ = fillMode;
  return Ok;
}

// Appends the figures to the context's current path, shifted by dx and dy; filling or stroking is
// left to the caller.
void GraphicsPath::Replay(cairo_t* cr, double dx, double dy) const {
  bool open = false;  // a figure has a current point
  for (const Segment& s : segments_) {
    switch (s.kind) {
      case Segment::kArc: {
        const double rx = s.c / 2, ry = s.d / 2, cx = s.a + rx + dx, cy = s.b + ry + dy;
        const double t1 = EllipseParameter(s.e, rx, ry);
        double t2 = EllipseParameter(s.e + s.f, rx, ry);
        // Unwrap the end so the arc turns the way and about as far as the sweep says.
        constexpr double kEps = 1e-9;
        // Start 90 with sweep 180 gives t1 = pi/2 and t2 = -pi/2, raised here to 3pi/2. The
        // tolerance stops a rounding difference from adding a whole turn.
        if (s.f > 0 && t2 < t1 - kEps) t2 += 2 * M_PI;
        if (s.f < 0 && t2 > t1 + kEps) t2 -= 2 * M_PI;
        // A full sweep ends where it starts, so t1 and t2 would nearly coincide and the ellipse
        // would vanish; longer sweeps are held to one turn.
        if (std::fabs(s.f) >= 360) t2 = t1 + (s.f > 0 ? 2 * M_PI : -2 * M_PI);
        // Without this, cairo would draw a line from the previous figure's last point to the arc.
        // Within an open figure that joining line is wanted.
        if (!open) cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        if (s.f >= 0)
          cairo_arc(cr, 0, 0, 1, t1, t2);
        else
          cairo_arc_negative(cr, 0, 0, 1, t1, t2);
        // Restored once the arc is in the path: the points keep their place, while a later
        // stroke's pen is not stretched by the ellipse's scale.
        cairo_restore(cr);
        open = true;
        break;
      }
      case Segment::kLine:
        // In an open figure the line's start is joined to the current point; otherwise it begins a
        // new figure.
        if (open)
          cairo_line_to(cr, s.a + dx, s.b + dy);
        else
          cairo_move_to(cr, s.a + dx, s.b + dy);
        cairo_line_to(cr, s.c + dx, s.d + dy);
        open = true;
        break;
      // Ends the figure without closing it, so the next segment begins apart from it.
      case Segment::kStart: open = false; break;
      case Segment::kClose:
        if (open) cairo_close_path(cr);
        open = false;
        break;
    }
  }
}

}  // namespace Gdiplus
