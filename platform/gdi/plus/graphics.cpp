// The graphics object: its target (a DC or an image), its modes, clearing
// and drawing images through image attributes.
#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/plus/color_adjust.h"
#include "platform/gdi/plus/graphics_drawing.h"
#include "platform/gdi/plus/image_data.h"

namespace Gdiplus {

// Draws on a DC or an image through short-lived cairo contexts. Clear and the last DrawImage
// overload each build a Drawing, which locks an image target or applies a DC's clip and origin,
// then sets the modes; its destructor flushes the surface and restores opacity. The other
// DrawImage overloads funnel into the last one, which copies the source part, adjusts its colours
// and scales it into place. The copy must release the source's lock before the Drawing takes the
// target's, as both may be the same image and the mutex is not recursive.
Graphics::Drawing::Drawing(Graphics& graphics) : graphics_(graphics) {
  if (graphics.image_) {
    gdiplus_internal::ImageData* data = graphics.image_->Data();
    if (!data) return;
    hold_ = std::unique_lock<std::mutex>(data->lock);
    cr_ = cairo_create(data->surface);
  } else if (graphics.dc_) {
    auto dc = gdi::FindDc(graphics.dc_);
    if (!dc) return;
    cr_ = cairo_create(dc->target());
    gdi::RegionPtr clip = gdi::EffectiveClip(*dc);
    gdi::ApplyClip(cr_, clip.get());
    const POINT origin = gdi::ToDevice(*dc, 0, 0);
    // Translated only after the clip is applied, so the clip is taken in the target's own
    // coordinates and not shifted by the origin.
    cairo_translate(cr_, origin.x + dc->origin.x, origin.y + dc->origin.y);
  }
  // cairo_create reports failure through the context's status, not a null pointer. Dropping such a
  // context lets callers test cr() alone.
  if (cr_ && cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cr_ = nullptr;
  }
  if (!cr_) return;
  const bool smooth =
      graphics.smoothing_ == SmoothingModeAntiAlias || graphics.smoothing_ == SmoothingModeHighQuality;
  cairo_set_antialias(cr_, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(
      cr_, graphics.compositing_ == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
}

Graphics::Drawing::~Drawing() {
  if (!cr_) return;
  // Fetched first because the context is gone after the destroy; the pointer is borrowed, so the
  // surface lives on through its owner's reference.
  cairo_surface_t* target = cairo_get_target(cr_);
  cairo_destroy(cr_);
  cairo_surface_flush(target);
  cairo_surface_mark_dirty(target);
  // Still runs under the image's lock, since hold_ is released only after the destructor's body.
  if (graphics_.image_ && graphics_.image_->Data()->opaque()) gdiplus_internal::MakeOpaque(target);
}

// Returns null only when memory runs out. A bad DC or image still yields an object, with the error
// kept as its status.
Graphics* Graphics::FromHDC(HDC dc) { return new (std::nothrow) Graphics(dc); }
Graphics* Graphics::FromImage(Image* image) { return new (std::nothrow) Graphics(image); }

Graphics::Graphics(HDC dc) : dc_(dc) {
  if (!gdi::FindDc(dc)) SetStatus(InvalidParameter);
}

// Images with an indexed pixel format are refused as targets with OutOfMemory, an empty or null
// image with InvalidParameter.
Graphics::Graphics(Image* image) : image_(image) {
  if (!image || !image->Data())
    SetStatus(InvalidParameter);
  else if (IsIndexedPixelFormat(image->GetPixelFormat()))
    SetStatus(OutOfMemory);
}

Graphics::~Graphics() = default;

// Reading the status also resets it to Ok, so a second call in a row returns Ok.
Status Graphics::GetLastStatus() {
  const Status s = lastStatus_;
  lastStatus_ = Ok;
  return s;
}

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  // The range check also turns away SmoothingModeInvalid, which is -1.
  if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return SetStatus(InvalidParameter);
  smoothing_ = mode;
  return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
    return SetStatus(InvalidParameter);
  interpolation_ = mode;
  return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
  if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
    return SetStatus(InvalidParameter);
  compositing_ = mode;
  return Ok;
}

Status Graphics::Clear(const Color& color) {
  Drawing d(*this);
  if (!d.cr()) return SetStatus(InvalidParameter);
  // Replaces the pixels whatever the compositing mode; blending a fully transparent colour over
  // them would change nothing.
  cairo_set_operator(d.cr(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(d.cr(), color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                        color.GetA() / 255.0);
  cairo_paint(d.cr());
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y) {
  if (!image) return SetStatus(InvalidParameter);
  return DrawImage(image, x, y, static_cast<INT>(image->GetWidth()), static_cast<INT>(image->GetHeight()));
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height) {
  return DrawImage(image, Rect(x, y, width, height));
}

Status Graphics::DrawImage(Image* image, const Rect& dest) {
  if (!image) return SetStatus(InvalidParameter);
  return DrawImage(image, dest, 0, 0, static_cast<INT>(image->GetWidth()),
                   static_cast<INT>(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit) {
  // The source size doubles as the destination size, so the part is drawn unscaled.
  return DrawImage(image, Rect(x, y, srcWidth, srcHeight), srcX, srcY, srcWidth, srcHeight, srcUnit);
}

namespace {

// The source rectangle as an image of its own; what lies outside the image is transparent.
cairo_surface_t* SourcePart(gdiplus_internal::ImageData& data, int x, int y, int w, int h) {
  cairo_surface_t* part = gdiplus_internal::NewSurface(w, h);
  if (!part) return nullptr;
  std::lock_guard<std::mutex> hold(data.lock);
  cairo_surface_flush(data.surface);
  // Clips the columns to the image. For x = -2, w = 5 and an image 10 wide, x0 is 0 and x1 is 3,
  // and columns 0 to 2 land in columns 2 to 4 of the part.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, data.width());
  // The x0 < x1 test skips a rectangle wholly beside the image, where the negative width would
  // become a huge size_t in the memcpy.
  for (int row = std::max(y, 0); row < std::min(y + h, data.height()) && x0 < x1; ++row) {
    std::memcpy(gdiplus_internal::Row(part, row - y) + (x0 - x),
                gdiplus_internal::Row(data.surface, row) + x0, static_cast<size_t>(x1 - x0) * 4);
  }
  cairo_surface_mark_dirty(part);
  return part;
}

cairo_filter_t FilterOf(InterpolationMode mode, bool sameSize) {
  // At equal size each target pixel matches one source pixel, so nearest copies exactly and the
  // chosen mode is overridden.
  if (sameSize || mode == InterpolationModeNearestNeighbor) return CAIRO_FILTER_NEAREST;
  if (mode == InterpolationModeHighQualityBicubic || mode == InterpolationModeBicubic)
    return CAIRO_FILTER_BEST;
  return CAIRO_FILTER_GOOD;
}

}  // namespace

Status Graphics::DrawImage(Image* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes, GetThumbnailImageAbort, void*) {
  if (!image || !image->Data() || srcUnit != UnitPixel || srcWidth <= 0 || srcHeight <= 0 ||
      srcWidth > gdiplus_internal::kMaxSide || srcHeight > gdiplus_internal::kMaxSide)
    return SetStatus(InvalidParameter);
  // An empty destination draws nothing and counts as success; it would also make the scale below
  // zero, which cairo rejects.
  if (dest.Width == 0 || dest.Height == 0) return Ok;
  // Copied first, so that the image may be drawn on itself and its colours adjusted.
  cairo_surface_t* part = SourcePart(*image->Data(), srcX, srcY, srcWidth, srcHeight);
  if (!part) return SetStatus(OutOfMemory);
  if (attributes) gdiplus_internal::AdjustPixels(part, attributes->ForBitmaps());
  Drawing d(*this);
  if (!d.cr()) {
    cairo_surface_destroy(part);
    return SetStatus(InvalidParameter);
  }
  cairo_t* cr = d.cr();
  cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
  // The clip confines the paint below, which with padding would otherwise cover the whole target.
  // It is set before the translation and scaling because dest is in unscaled units.
  cairo_clip(cr);
  cairo_translate(cr, dest.X, dest.Y);
  // A negative size mirrors the image: X = 50 and Width = -20 cover 30 to 50, with the source's
  // left edge at 50.
  cairo_scale(cr, static_cast<double>(dest.Width) / srcWidth, static_cast<double>(dest.Height) / srcHeight);
  cairo_set_source_surface(cr, part, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           FilterOf(interpolation_, dest.Width == srcWidth && dest.Height == srcHeight));
  // Repeats the edge pixels outward, so smoothing filters don't blend the borders with
  // transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  // Drops this function's reference only; the context keeps the part as its source until d is
  // destroyed.
  cairo_surface_destroy(part);
  return Ok;
}

}  // namespace Gdiplus
