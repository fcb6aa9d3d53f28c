// The graphics object: drawing images (stretched, colour-keyed) and filling
// paths on a bitmap or a DC, without antialiasing, as GDI+ draws by default.
#include <cairo.h>

#include <cmath>
#include <new>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/gdi/plus/pixels.h"

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput*) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  *token = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR) {}

Status SolidBrush::GetColor(Color* color) const {
  if (!color) return InvalidParameter;
  *color = color_;
  return Ok;
}

Status SolidBrush::SetColor(const Color& color) {
  color_ = color;
  return Ok;
}

void SolidBrush::Apply(cairo_t* cr) const {
  cairo_set_source_rgba(cr, color_.GetR() / 255.0, color_.GetG() / 255.0, color_.GetB() / 255.0,
                        color_.GetA() / 255.0);
}

Status GraphicsPath::AddArc(INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return AddArc(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                static_cast<REAL>(height), startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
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

Status GraphicsPath::StartFigure() {
  segments_.push_back({Segment::kStart, 0, 0, 0, 0, 0, 0});
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  segments_.push_back({Segment::kClose, 0, 0, 0, 0, 0, 0});
  return Ok;
}

namespace {

// The parameter of the point at angle `degrees` (seen from the centre) on an
// ellipse with half axes rx, ry: arcs are given by true angles.
double EllipseParameter(double degrees, double rx, double ry) {
  const double a = degrees * M_PI / 180.0;
  return std::atan2(rx * std::sin(a), ry * std::cos(a));
}

}  // namespace

void GraphicsPath::Replay(cairo_t* cr) const {
  bool open = false;  // a figure has a current point
  for (const Segment& s : segments_) {
    switch (s.kind) {
      case Segment::kArc: {
        const double rx = s.c / 2, ry = s.d / 2, cx = s.a + rx, cy = s.b + ry;
        const double t1 = EllipseParameter(s.e, rx, ry);
        double t2 = EllipseParameter(s.e + s.f, rx, ry);
        // Unwrap the end so the arc turns the way and about as far as the sweep says.
        constexpr double kEps = 1e-9;
        if (s.f > 0 && t2 < t1 - kEps) t2 += 2 * M_PI;
        if (s.f < 0 && t2 > t1 + kEps) t2 -= 2 * M_PI;
        if (std::fabs(s.f) >= 360) t2 = t1 + (s.f > 0 ? 2 * M_PI : -2 * M_PI);
        if (!open) cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        if (s.f >= 0)
          cairo_arc(cr, 0, 0, 1, t1, t2);
        else
          cairo_arc_negative(cr, 0, 0, 1, t1, t2);
        cairo_restore(cr);
        open = true;
        break;
      }
      case Segment::kLine:
        if (open)
          cairo_line_to(cr, s.a, s.b);
        else
          cairo_move_to(cr, s.a, s.b);
        cairo_line_to(cr, s.c, s.d);
        open = true;
        break;
      case Segment::kStart: open = false; break;
      case Segment::kClose:
        if (open) cairo_close_path(cr);
        open = false;
        break;
    }
  }
}

}  // namespace Gdiplus

namespace Gdiplus {

Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType) {
  low_ = low;
  high_ = high;
  keyed_ = true;
  return Ok;
}

Status ImageAttributes::ClearColorKey(ColorAdjustType) {
  keyed_ = false;
  return Ok;
}

Graphics* Graphics::FromHDC(HDC dc) { return new (std::nothrow) Graphics(dc); }
Graphics* Graphics::FromImage(Image* image) { return new (std::nothrow) Graphics(image); }

Graphics::Graphics(HDC dc) : dc_(dc) {
  if (!gdi::FindDc(dc)) SetStatus(InvalidParameter);
}

Graphics::Graphics(Image* image) : image_(image) {
  if (!image || !image->Surface()) SetStatus(InvalidParameter);
}

Graphics::~Graphics() = default;

Status Graphics::GetLastStatus() {
  const Status s = lastStatus_;
  lastStatus_ = Ok;
  return s;
}

cairo_t* Graphics::Begin() {
  cairo_t* cr = nullptr;
  if (image_ && image_->Surface()) {
    cr = cairo_create(image_->Surface());
  } else if (dc_) {
    auto dc = gdi::FindDc(dc_);
    if (!dc) return nullptr;
    cr = cairo_create(dc->target());
    gdi::RegionPtr clip = gdi::EffectiveClip(*dc);
    gdi::ApplyClip(cr, clip.get());
    const POINT origin = gdi::ToDevice(*dc, 0, 0);
    cairo_translate(cr, origin.x + dc->origin.x, origin.y + dc->origin.y);
  }
  if (cr && cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return nullptr;
  }
  if (cr) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

void Graphics::End(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_mark_dirty(target);
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return SetStatus(InvalidParameter);
  return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  if (!image) return SetStatus(InvalidParameter);
  return DrawImage(image, Rect(x, y, width, height), 0, 0, static_cast<INT>(image->GetWidth()),
                   static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes, GetThumbnailImageAbort, void*) {
  if (!image || !image->Surface() || srcUnit != UnitPixel || srcWidth <= 0 || srcHeight <= 0)
    return SetStatus(InvalidParameter);
  if (dest.Width == 0 || dest.Height == 0) return Ok;
  // The source rectangle, colour-keyed when asked, as its own image.
  cairo_surface_t* src = image->Surface();
  cairo_surface_flush(src);
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, srcWidth, srcHeight);
  if (cairo_surface_status(part) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(part);
    return SetStatus(OutOfMemory);
  }
  cairo_t* copy = cairo_create(part);
  cairo_set_source_surface(copy, src, -srcX, -srcY);
  cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
  cairo_paint(copy);
  cairo_destroy(copy);
  cairo_surface_flush(part);
  if (attributes && attributes->HasColorKey()) {
    const Color& lo = attributes->KeyLow();
    const Color& hi = attributes->KeyHigh();
    unsigned char* data = cairo_image_surface_get_data(part);
    const int stride = cairo_image_surface_get_stride(part);
    for (int y = 0; y < srcHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < srcWidth; ++x) {
        const uint32_t p = gdiplus_internal::Unpremultiply(row[x]);
        const BYTE r = static_cast<BYTE>(p >> 16), g = static_cast<BYTE>(p >> 8), b = static_cast<BYTE>(p);
        if (r >= lo.GetR() && r <= hi.GetR() && g >= lo.GetG() && g <= hi.GetG() && b >= lo.GetB() &&
            b <= hi.GetB()) {
          row[x] = 0;
        }
      }
    }
    cairo_surface_mark_dirty(part);
  }
  cairo_t* cr = Begin();
  if (!cr) {
    cairo_surface_destroy(part);
    return SetStatus(InvalidParameter);
  }
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  cairo_clip(cr);
  cairo_translate(cr, dest.X, dest.Y);
  cairo_scale(cr, static_cast<double>(dest.Width) / srcWidth, static_cast<double>(dest.Height) / srcHeight);
  cairo_set_source_surface(cr, part, 0, 0);
  const bool same = dest.Width == srcWidth && dest.Height == srcHeight;
  cairo_pattern_set_filter(cairo_get_source(cr), same ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  End(cr);
  cairo_surface_destroy(part);
  return Ok;
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path) {
  if (!brush || !path) return SetStatus(InvalidParameter);
  cairo_t* cr = Begin();
  if (!cr) return SetStatus(InvalidParameter);
  path->Replay(cr);
  cairo_set_fill_rule(
      cr, path->GetFillMode() == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  brush->Apply(cr);
  cairo_fill(cr);
  End(cr);
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
  if (!brush) return SetStatus(InvalidParameter);
  cairo_t* cr = Begin();
  if (!cr) return SetStatus(InvalidParameter);
  cairo_rectangle(cr, x, y, width, height);
  brush->Apply(cr);
  cairo_fill(cr);
  End(cr);
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  cairo_t* cr = Begin();
  if (!cr) return SetStatus(InvalidParameter);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                        color.GetA() / 255.0);
  cairo_paint(cr);
  End(cr);
  return Ok;
}

}  // namespace Gdiplus
