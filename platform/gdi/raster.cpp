/*
 * Paints onto a DC's surface through its clip, with a solid colour or a repeating pattern, under a
 * binary raster operation. Render is the centre: R2_COPYPEN goes straight through cairo, while the
 * other drawing modes first render a coverage mask and then combine the covered pixels one by one.
 * PaintPixel supplies the pen value, and Rop2, or RopOverScreen when there is a backdrop, merges
 * it with the destination. Pixels brackets direct memory access with cairo's flush and mark-dirty
 * calls, so it has to be gone before cairo draws on that surface again.
 */
#include "platform/gdi/raster.h"

#include <algorithm>
#include <optional>

namespace gdi {

Paint ColorPaint(COLORREF color) { return Paint{color, nullptr, POINT{0, 0}}; }

Paint BrushPaint(const Dc& dc, const Brush& brush) {
  Paint p = ColorPaint(brush.log.lbColor);
  // Only BS_PATTERN uses the surface; other styles paint lbColor, so callers filter out BS_NULL
  // first. Paint holds a raw pointer and takes no reference, so the brush must outlive it.
  if (brush.log.lbStyle == BS_PATTERN) {
    p.pattern = brush.pattern;
    p.origin = POINT{dc.origin.x + dc.state.brushOrg.x, dc.origin.y + dc.state.brushOrg.y};
  }
  return p;
}

uint32_t Rop2(int rop2, uint32_t pen, uint32_t dst) {
  // The code minus one is the truth table: bit (pen << 1 | dst).
  unsigned table = static_cast<unsigned>(rop2 - 1);
  uint32_t out = 0;
  // R2_XORPEN is 7, so table is 6: bits 1 and 2 give (~pen & dst) | (pen & ~dst). The alpha bits
  // are combined too, so callers mask them off.
  if (table & 1) out |= ~pen & ~dst;
  if (table & 2) out |= ~pen & dst;
  if (table & 4) out |= pen & ~dst;
  if (table & 8) out |= pen & dst;
  return out;
}

uint32_t Rop3(unsigned rop3, uint32_t pat, uint32_t src, uint32_t dst) {
  uint32_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(rop3 & (1u << i))) continue;
    // Pattern, source and destination are bits 2, 1 and 0 of i. SRCCOPY's 0xCC sets bits 2, 3, 6
    // and 7, exactly those with the source bit on, so the terms merge to src.
    out |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
  }
  return out;
}

uint32_t PaintPixel(const Paint& paint, int x, int y) {
  if (paint.pattern == nullptr) return PixelOf(paint.color);
  int w = cairo_image_surface_get_width(paint.pattern), h = cairo_image_surface_get_height(paint.pattern);
  // C++ % keeps the sign, so w is added before the second one: 3 left of the origin with w = 8
  // gives -3, then 5.
  int px = ((x - paint.origin.x) % w + w) % w, py = ((y - paint.origin.y) % h + h) % h;
  const unsigned char* data = cairo_image_surface_get_data(paint.pattern);
  return reinterpret_cast<const uint32_t*>(data + py * cairo_image_surface_get_stride(paint.pattern))[px];
}

Pixels::Pixels(cairo_surface_t* s) : surface(s) {
  cairo_surface_flush(s);
  data = cairo_image_surface_get_data(s);
  stride = cairo_image_surface_get_stride(s);
  width = cairo_image_surface_get_width(s);
  height = cairo_image_surface_get_height(s);
}

Pixels::~Pixels() { cairo_surface_mark_dirty(surface); }

namespace {

void SetSource(cairo_t* cr, const Paint& paint) {
  if (paint.pattern) {
    cairo_set_source_surface(cr, paint.pattern, paint.origin.x, paint.origin.y);
    // Extend is a property of the source pattern just set, so this must follow the call above.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
  } else {
    cairo_set_source_rgb(cr, (paint.color & 0xFF) / 255.0, ((paint.color >> 8) & 0xFF) / 255.0,
                         ((paint.color >> 16) & 0xFF) / 255.0);
  }
}

// The backdrop under box for the DC's surface, or null (none, or not the
// surface's size: the screen changed size since the DC was made).
cairo_surface_t* BackdropFor(const Dc& dc, cairo_surface_t* target, const cairo_rectangle_int_t& box) {
  if (!dc.backdrop) return nullptr;
  cairo_surface_t* below = dc.backdrop(box);
  if (below == nullptr) return nullptr;
  // Equal size and format let the same coordinates index both surfaces. A rejected surface is
  // released here; an accepted one is released by Render.
  if (cairo_surface_get_type(below) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(below) != cairo_image_surface_get_format(target) ||
      cairo_image_surface_get_width(below) != cairo_image_surface_get_width(target) ||
      cairo_image_surface_get_height(below) != cairo_image_surface_get_height(target)) {
    cairo_surface_destroy(below);
    return nullptr;
  }
  return below;
}

}  // namespace

uint32_t RopOverScreen(int rop2, uint32_t pen, uint32_t over, uint32_t screen) {
  const uint32_t a = over >> 24;
  uint32_t shown = screen;
  if (a == 0xFF) {
    shown = over;
  } else if (a != 0) {
    // Premultiplied: each channel is the overlay's plus what it lets through.
    shown = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t o = (over >> shift) & 0xFF, s = (screen >> shift) & 0xFF;
      // With a = 128, o = 64 and s = 200 this is 64 + 25527 / 255 = 164. The cap at 255 keeps a
      // channel from spilling into the next.
      shown |= std::min<uint32_t>(255, o + (s * (255 - a) + 127) / 255) << shift;
    }
  }
  const uint32_t out = Rop2(rop2, pen, shown) & 0x00FFFFFFu;
  return out == (screen & 0x00FFFFFFu) ? 0u : 0xFF000000u | out;
}

void Render(Dc& dc, int rop2, const Paint& paint, const std::function<void(cairo_t*)>& draw,
            const cairo_region_t* within) {
  if (rop2 == R2_NOP) return;
  RegionPtr clip = EffectiveClip(dc);
  // Narrowing the clip shrinks box, and with it the mask and the pixel loop.
  if (within != nullptr && rop2 != R2_COPYPEN) cairo_region_intersect(clip.get(), within);
  if (cairo_region_is_empty(clip.get())) return;
  cairo_surface_t* target = dc.target();
  if (rop2 == R2_COPYPEN) {
    cairo_t* cr = cairo_create(target);
    ApplyClip(cr, clip.get());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetSource(cr, paint);
    draw(cr);
    cairo_destroy(cr);
    return;
  }
  if (!dc.isImage()) return;
  cairo_rectangle_int_t box;
  cairo_region_get_extents(clip.get(), &box);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, box.width, box.height);
  cairo_t* cr = cairo_create(mask);
  // Puts the corner of box on mask pixel (0, 0), so the clip and draw still work in surface
  // coordinates.
  cairo_translate(cr, -box.x, -box.y);
  ApplyClip(cr, clip.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(mask);
  const unsigned char* m = cairo_image_surface_get_data(mask);
  int mstride = cairo_image_surface_get_stride(mask);
  cairo_surface_t* below = BackdropFor(dc, target, box);
  std::optional<Pixels> screen;
  if (below != nullptr) screen.emplace(below);
  Pixels px(target);
  for (int y = 0; y < box.height; ++y) {
    uint32_t* row = px.row(box.y + y);
    const uint32_t* under = screen ? screen->row(box.y + y) : nullptr;
    for (int x = 0; x < box.width; ++x) {
      if (m[y * mstride + x] < 128) continue;
      uint32_t& d = row[box.x + x];
      uint32_t pen = PaintPixel(paint, box.x + x, box.y + y);
      if (under != nullptr) {
        d = RopOverScreen(rop2, pen, d, under[box.x + x]);
      } else {
        // The alpha bits stay, so two XORs give back the very same pixel.
        d = (d & 0xFF000000u) | (Rop2(rop2, pen, d) & 0x00FFFFFFu);
      }
    }
  }
  // The Pixels destructor touches the backdrop surface, so it must run before the surface is
  // destroyed.
  screen.reset();
  if (below != nullptr) cairo_surface_destroy(below);
  cairo_surface_destroy(mask);
}

}  // namespace gdi
