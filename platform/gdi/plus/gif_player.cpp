// Composing GIF frames: each frame is drawn over what the previous one left,
// after that frame's disposal (cleared to transparent, or put back as it was).
#include <algorithm>

#include "platform/gdi/plus/gif_frames.h"
#include "platform/gdi/plus/image_data.h"

namespace gdiplus_internal {
namespace {

// The part of a frame that lies on the canvas.
struct Span {
  int x0, y0, x1, y1;
};

Span OnCanvas(const GifFrame& f, int width, int height) {
  return Span{std::max(f.left, 0), std::max(f.top, 0), std::min(f.left + f.width, width),
              std::min(f.top + f.height, height)};
}

}  // namespace

void GifPlayer::Step(cairo_surface_t* canvas) {
  const int w = cairo_image_surface_get_width(canvas), h = cairo_image_surface_get_height(canvas);
  const int stride = w;
  if (shown_ >= 0) {
    const GifFrame& last = gif_->frames[static_cast<size_t>(shown_)];
    const Span s = OnCanvas(last, w, h);
    if (last.disposal == 2) {
      for (int y = s.y0; y < s.y1; ++y) std::fill(Row(canvas, y) + s.x0, Row(canvas, y) + s.x1, 0u);
    } else if (last.disposal == 3 && !saved_.empty()) {
      for (int y = 0; y < h; ++y)
        std::copy_n(saved_.data() + static_cast<size_t>(y) * stride, w, Row(canvas, y));
    }
  }
  ++shown_;
  const GifFrame& next = gif_->frames[static_cast<size_t>(shown_)];
  saved_.clear();
  if (next.disposal == 3) {
    saved_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(Row(canvas, y), w, saved_.data() + static_cast<size_t>(y) * stride);
  }
  const Span s = OnCanvas(next, w, h);
  for (int y = s.y0; y < s.y1; ++y) {
    const uint8_t* in = next.indices.data() + static_cast<size_t>(y - next.top) * next.width;
    uint32_t* out = Row(canvas, y);
    for (int x = s.x0; x < s.x1; ++x) {
      const uint32_t p = next.palette[in[x - next.left]];
      if (p) out[x] = p;  // the transparent index (and unused entries) leave the canvas
    }
  }
}

void GifPlayer::Show(UINT index, cairo_surface_t* canvas) {
  if (index >= gif_->frames.size()) return;
  cairo_surface_flush(canvas);
  if (shown_ < 0 || static_cast<int>(index) < shown_) {
    const int w = cairo_image_surface_get_width(canvas), h = cairo_image_surface_get_height(canvas);
    for (int y = 0; y < h; ++y) std::fill(Row(canvas, y), Row(canvas, y) + w, 0u);
    shown_ = -1;
    saved_.clear();
  }
  while (shown_ < static_cast<int>(index)) Step(canvas);
  cairo_surface_mark_dirty(canvas);
}

}  // namespace gdiplus_internal
