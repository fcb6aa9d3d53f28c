#include "platform/gdi/text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/raster.h"

namespace gdi {

std::string Utf8(std::wstring_view text, std::vector<int>* offsets) {
  std::string out;
  out.reserve(text.size());
  if (offsets) offsets->clear();
  for (wchar_t wc : text) {
    if (offsets) offsets->push_back(static_cast<int>(out.size()));
    auto c = static_cast<uint32_t>(wc);
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
    if (c == 0) c = ' ';  // Pango takes no nul characters
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  if (offsets) offsets->push_back(static_cast<int>(out.size()));
  return out;
}

PangoLayout* PrepareLayout(Dc& dc, const std::string& utf8, PangoAttrList* extra) {
  PangoLayout* layout = DcLayout(dc);
  PangoFontDescription* desc = DcFontDescription(dc);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_width(layout, -1);
  pango_layout_set_height(layout, -1);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  // Lines break only where a line may break (between words, between CJK
  // characters): a word wider than the line overflows whole, never split.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_tabs(layout, nullptr);
  pango_layout_set_single_paragraph_mode(layout, FALSE);
  pango_layout_set_line_spacing(layout, 0);
  PangoAttrList* attrs = extra ? extra : pango_attr_list_new();
  const LOGFONTW& lf = dc.font()->log;
  if (lf.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (lf.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  return layout;
}

SIZE LayoutSize(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return SIZE{PANGO_PIXELS_CEIL(logical.x + logical.width), PANGO_PIXELS_CEIL(logical.y + logical.height)};
}

void ShowLayout(Dc& dc, PangoLayout* layout, int x, int y, const RECT* clip) {
  RegionPtr region = EffectiveClip(dc);
  if (clip) {
    cairo_rectangle_int_t r{clip->left + dc.origin.x, clip->top + dc.origin.y, clip->right - clip->left,
                            clip->bottom - clip->top};
    if (r.width <= 0 || r.height <= 0) return;
    cairo_region_intersect_rectangle(region.get(), &r);
  }
  if (cairo_region_is_empty(region.get())) return;
  cairo_t* cr = cairo_create(dc.target());
  ApplyClip(cr, region.get());
  COLORREF c = dc.state.textColor;
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
  cairo_move_to(cr, x + dc.origin.x, y + dc.origin.y);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
}

namespace {

// An opaque colour over a plain 32-bit image surface is the colour's pixel:
// written straight into the rows the clip leaves, without a cairo context
// (skinned windows fill hundreds of small areas a frame). False when the
// surface is not such a surface; cairo draws it then.
bool FillPixels(Dc& dc, const RECT& rect, COLORREF color) {
  cairo_surface_t* target = dc.target();
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
    return false;
  double dx, dy, sx, sy;
  cairo_surface_get_device_offset(target, &dx, &dy);
  cairo_surface_get_device_scale(target, &sx, &sy);
  if (dx != 0 || dy != 0 || sx != 1 || sy != 1) return false;
  // The area as a cairo rectangle path covers it, whichever way round.
  const cairo_rectangle_int_t area{std::min(rect.left, rect.right) + dc.origin.x,
                                   std::min(rect.top, rect.bottom) + dc.origin.y,
                                   std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)};
  if (area.width == 0 || area.height == 0) return true;
  RegionPtr region = EffectiveClip(dc);
  cairo_region_intersect_rectangle(region.get(), &area);
  const int count = cairo_region_num_rectangles(region.get());
  if (count == 0) return true;
  const uint32_t pixel = PixelOf(color);
  Pixels pixels(target);
  for (int i = 0; i < count; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region.get(), i, &r);
    // One row filled, the others copied from it (the library's copy is the fast one).
    uint32_t* first = pixels.row(r.y) + r.x;
    std::fill_n(first, r.width, pixel);
    for (int y = r.y + 1; y < r.y + r.height; ++y)
      std::memcpy(pixels.row(y) + r.x, first, static_cast<size_t>(r.width) * sizeof(uint32_t));
  }
  return true;
}

}  // namespace

void FillBackground(Dc& dc, const RECT& rect) {
  if (FillPixels(dc, rect, dc.state.bkColor)) return;
  Render(dc, R2_COPYPEN, ColorPaint(dc.state.bkColor), [&](cairo_t* cr) {
    cairo_rectangle(cr, rect.left + dc.origin.x, rect.top + dc.origin.y, rect.right - rect.left,
                    rect.bottom - rect.top);
    cairo_fill(cr);
  });
}

}  // namespace gdi
