// Lines, outlines and fills. Outlines run half a pixel in, through the pixel
// centres, so a one-pixel line at y = 3 covers exactly row 3.
#include <cairo.h>

#include <cmath>

#include "platform/gdi/plus/graphics_drawing.h"

namespace Gdiplus {
namespace {

// Only the stroking methods add this. Fills pass their coordinates through, since a rectangle from
// 2 to 5 already covers pixels 2, 3 and 4 whole.
constexpr double kCentre = 0.5;

void Ellipse(cairo_t* cr, double x, double y, double w, double h) {
  // Scaling by zero would give cairo a matrix it can't invert, and the context would stay in an
  // error state for everything after it.
  if (w == 0 || h == 0) return;
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The circle was added under the stretched matrix, but a stroke uses the matrix in force when it
  // is drawn. Restoring it here keeps the pen equally wide all the way round.
  cairo_restore(cr);
  cairo_close_path(cr);
}

}  // namespace

Status Graphics::DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) {
  return DrawLine(pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2),
                  static_cast<REAL>(y2));
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!pen) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  // Both end points are drawn: the line reaches half a pixel past each.
  double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  // Coincident end points skip the division by zero and leave dx and dy at 0.
  if (length > 0) {
    // A unit vector halved. From (2, 3) to (6, 3) this gives dx = 0.5 and dy = 0, so the stroke
    // runs from x = 2 to x = 7 and covers the five pixels 2 to 6.
    dx = dx / length * 0.5;
    dy = dy / length * 0.5;
  }
  pen->Apply(d.cr());
  cairo_set_line_cap(d.cr(), length > 0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
  cairo_move_to(d.cr(), x1 + kCentre - dx, y1 + kCentre - dy);
  cairo_line_to(d.cr(), x2 + kCentre + dx, y2 + kCentre + dy);
  cairo_stroke(d.cr());
  return Ok;
}

Status Graphics::DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height) {
  if (!pen) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  pen->Apply(d.cr());
  cairo_set_line_join(d.cr(), CAIRO_LINE_JOIN_MITER);
  // The outline reaches one pixel beyond a fill of the same size: x = 2 and width = 4 put the
  // sides at 2.5 and 6.5, so columns 2 to 6 are touched, where FillRectangle covers 2 to 5.
  cairo_rectangle(d.cr(), x + kCentre, y + kCentre, width, height);
  cairo_stroke(d.cr());
  return Ok;
}

Status Graphics::DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
  if (!pen) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  pen->Apply(d.cr());
  Ellipse(d.cr(), x + kCentre, y + kCentre, width, height);
  cairo_stroke(d.cr());
  return Ok;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path) {
  if (!pen || !path) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  pen->Apply(d.cr());
  path->Replay(d.cr(), kCentre, kCentre);
  cairo_stroke(d.cr());
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  if (!brush) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  brush->Apply(d.cr());
  cairo_rectangle(d.cr(), x, y, width, height);
  cairo_fill(d.cr());
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

Status Graphics::FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
  if (!brush) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  brush->Apply(d.cr());
  Ellipse(d.cr(), x, y, width, height);
  cairo_fill(d.cr());
  return Ok;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!brush || !path) return SetStatus(InvalidParameter);
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  path->Replay(d.cr());
  // Cairo's default is the winding rule, so even-odd has to be set explicitly. It is read when the
  // fill happens, so any point before cairo_fill will do.
  cairo_set_fill_rule(
      d.cr(), path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  brush->Apply(d.cr());
  cairo_fill(d.cr());
  return Ok;
}

}  // namespace Gdiplus
