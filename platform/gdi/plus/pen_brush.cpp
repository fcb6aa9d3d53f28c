// Solid brushes and pens.
#include <cairo.h>

#include "platform/gdi/plus/gdiplus_graphics.h"

namespace Gdiplus {
namespace {

// Cairo takes colours with straight alpha here and multiplies them itself, so the components are
// only brought from 0..255 to 0..1.
void SetSource(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
}

}  // namespace

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return InvalidParameter;
  *color = color_;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

void SolidBrush::Apply(cairo_t* cr) const { SetSource(cr, color_); }

Status Pen::GetColor(Color* color) const {
  if (!color) return InvalidParameter;
  *color = color_;
  return Ok;
}

Status Pen::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

Status Pen::SetWidth(REAL width) {
  // Written as a negation so that NaN is refused along with negative widths.
  if (!(width >= 0)) return lastStatus_ = InvalidParameter;
  width_ = width;
  return Ok;
}

Status Pen::SetDashStyle(DashStyle style) {
  if (style < DashStyleSolid || style > DashStyleDashDotDot) return lastStatus_ = InvalidParameter;
  dash_ = style;
  return Ok;
}

void Pen::Apply(cairo_t* cr) const {
  SetSource(cr, color_);
  // Widths below 1, including 0, are drawn one unit wide. The stored width_ is left alone.
  const double w = width_ < 1 ? 1.0 : width_;
  cairo_set_line_width(cr, w);
  // Dashes and gaps in widths.
  static const double kDash[] = {3, 1}, kDot[] = {1, 1}, kDashDot[] = {3, 1, 1, 1},
                      kDashDotDot[] = {3, 1, 1, 1, 1, 1};
  const double* pattern = nullptr;
  int count = 0;
  switch (dash_) {
    case DashStyleDash: pattern = kDash, count = 2; break;
    case DashStyleDot: pattern = kDot, count = 2; break;
    case DashStyleDashDot: pattern = kDashDot, count = 4; break;
    case DashStyleDashDotDot: pattern = kDashDotDot, count = 6; break;
    default: break;
  }
  double scaled[6];
  // Cairo measures dashes in drawing units, so the pattern grows with the pen: a dash of {3, 1} at
  // width 2 becomes 6 on and 2 off.
  for (int i = 0; i < count; ++i) scaled[i] = pattern[i] * w;
  // For a solid pen count is 0, which turns dashing off and clears the pattern of a pen applied
  // earlier. Nothing in scaled is read then.
  cairo_set_dash(cr, scaled, count, 0);
}

}  // namespace Gdiplus
