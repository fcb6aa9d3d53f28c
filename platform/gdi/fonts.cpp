/*
 * Turns a DC's selected LOGFONT into a Pango font description and pixel metrics. A process-wide
 * fontconfig configuration, extended with the face aliases, feeds one font map per thread, and
 * each DC's context and layout come from the map of the thread that first needs them. Callers
 * reach the font through CachedFont, which creates the context if necessary and rebuilds the
 * description when the LOGFONT or vertical scale changes. Metrics are measured on demand and stay
 * in the same cache until that rebuild.
 */
#include "platform/gdi/fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/codepage.h"

namespace gdi {
namespace {

// Windows face names the system asks for, bound to the installed families:
// CJK faces to WenQuanYi Micro Hei, Latin faces to DejaVu (CJK falls back to WenQuanYi).
constexpr char kAliases[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>宋体</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>新宋体</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>微软雅黑</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>黑体</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>楷体</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>仿宋</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>SimSun</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>NSimSun</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>SimHei</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Microsoft YaHei</family><prefer><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>MS Shell Dlg</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>MS Shell Dlg 2</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>MS Sans Serif</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>System</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Tahoma</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Arial</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Verdana</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Segoe UI</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Times New Roman</family><prefer><family>DejaVu Sans</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Courier New</family><prefer><family>DejaVu Sans Mono</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Courier</family><prefer><family>DejaVu Sans Mono</family><family>WenQuanYi Micro Hei</family></prefer></alias>
  <alias binding="same"><family>Consolas</family><prefer><family>DejaVu Sans Mono</family><family>WenQuanYi Micro Hei</family></prefer></alias>
</fontconfig>
)";

FcConfig* LayerConfig() {
  // Initialised once even when several threads arrive together, and kept for the life of the
  // process. The aliases go in after the system configuration and only steer matching; they add no
  // font files.
  static FcConfig* config = [] {
    FcConfig* c = FcInitLoadConfigAndFonts();  // honours FONTCONFIG_FILE
    FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
    return c;
  }();
  return config;
}

// Pango font maps are not thread-safe: one per thread, all on the same configuration.
PangoFontMap* ThreadFontMap() {
  struct Holder {
    PangoFontMap* map = nullptr;
    // Runs at thread exit and drops only this thread's reference; contexts made from the map hold
    // their own.
    ~Holder() {
      if (map) g_object_unref(map);
    }
  };
  thread_local Holder holder;
  if (holder.map == nullptr) {
    // The configuration is loaded before Pango starts its own fontconfig set-up thread.
    FcConfig* config = LayerConfig();
    // The FreeType backend is requested by name because the cast below needs a fontconfig-based
    // map, which the platform's default need not be.
    holder.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(holder.map), config);
  }
  return holder.map;
}

std::string FaceName(const LOGFONTW& lf) {
  // A face name may fill all LF_FACESIZE characters without a terminator, so the length is
  // bounded.
  std::wstring face(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE));
  if (face.empty()) {
    // With no face name, the pitch in the low two bits or the family in the high four picks a
    // fallback. Both fallbacks are names from the alias table, so they end at the monospaced or
    // the proportional DejaVu face.
    BYTE family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH || family == FF_MODERN) return "Courier New";
    return "MS Shell Dlg";
  }
  return win::ToUtf8(face);
}

// Em size over cell height (ascent + descent) of a family, for positive LOGFONT heights.
double EmPerCell(PangoContext* ctx, const std::string& family) {
  // Keyed by family alone: the ratio is taken at one fixed size, and every context here has the
  // same options, so whichever DC asks first gives the value for the thread.
  thread_local std::map<std::string, double> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second;
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  // A large size keeps rounding small in the ratio. If ascent plus descent come to 1250 at this
  // size, the ratio is 1000 / 1250 = 0.8.
  pango_font_description_set_absolute_size(desc, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(ctx, desc, nullptr);
  double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
  pango_font_metrics_unref(m);
  pango_font_description_free(desc);
  double ratio = cell > 0 ? 1000.0 / cell : 1.0;
  cache[family] = ratio;
  return ratio;
}

}  // namespace

PangoContext* NewPangoContext() {
  PangoContext* ctx = pango_font_map_create_context(ThreadFontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // With hinting off and glyph positions unrounded, advances stay fractional and grow in
  // proportion to the font size, so text measured at one scale keeps its proportions at another.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(ctx, options);
  cairo_font_options_destroy(options);
  pango_cairo_context_set_resolution(ctx, 96);
  pango_context_set_round_glyph_positions(ctx, FALSE);
  return ctx;
}

PangoLayout* DcLayout(Dc& dc) {
  // Context and layout are created together, so testing the layout covers both.
  if (dc.layout == nullptr) {
    dc.pango = NewPangoContext();
    dc.layout = pango_layout_new(dc.pango);
  }
  return dc.layout;
}

namespace {

// The cached description of the DC's font, rebuilt when the font or the scale changed.
Dc::FontCache& CachedFont(Dc& dc) {
  // Called for its side effect: dc.pango must exist before EmPerCell or DcFontMetrics measures
  // with it.
  DcLayout(dc);
  Dc::FontCache& cache = dc.fontCache;
  double scale = ScaleY(dc, 1.0);
  const LOGFONTW& lf = dc.font()->log;
  // The whole LOGFONT is compared bytewise, so even leftover characters behind the face name's
  // terminator count as a change; that costs a rebuild but never gives a wrong font.
  if (cache.desc && std::memcmp(&cache.font, &lf, sizeof lf) == 0 && cache.scale == scale) return cache;
  // Pointers handed out earlier by DcFont end here.
  if (cache.desc) pango_font_description_free(cache.desc);
  std::string family = FaceName(lf);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family.c_str());
  // Weight 0 means "don't care" and becomes normal; other values pass straight through, since
  // Pango uses the same scale (400 normal, 700 bold).
  pango_font_description_set_weight(desc,
                                    static_cast<PangoWeight>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight));
  pango_font_description_set_style(desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // Negative heights are the em size, positive ones the cell height; both in logical units.
  double height = ScaleY(dc, lf.lfHeight);
  // ScaleY returns an absolute value, so the sign is read from lfHeight itself. At scale 2, -12
  // gives an em of 24; +20 at scale 1 with a ratio of 0.8 gives 16. Height 0 takes 12 device
  // pixels whatever the scale.
  double em = lf.lfHeight < 0 ? height : lf.lfHeight > 0 ? height * EmPerCell(dc.pango, family) : 12.0;
  // At least one pixel, so a strongly reduced scale cannot produce an empty font size.
  pango_font_description_set_absolute_size(desc, std::max(1.0, em) * PANGO_SCALE);
  // The cache now owns desc, and the cleared flag makes DcFontMetrics measure again.
  cache = Dc::FontCache{lf, scale, desc, false, {}};
  return cache;
}

}  // namespace

// Copies, so the caller can free the result without touching the cached description.
PangoFontDescription* DcFontDescription(Dc& dc) { return pango_font_description_copy(CachedFont(dc).desc); }

const PangoFontDescription* DcFont(Dc& dc) { return CachedFont(dc).desc; }

FontMetrics DcFontMetrics(Dc& dc) {
  // Has to come first: it also ensures dc.pango and discards metrics of a previous font or scale.
  Dc::FontCache& cache = CachedFont(dc);
  if (cache.haveMetrics) return cache.metrics;
  PangoFontMetrics* m = pango_context_get_metrics(dc.pango, cache.desc, nullptr);
  FontMetrics out{};
  // Ascent and descent are rounded up separately, so height can exceed the exact sum by almost two
  // pixels: 11.2 and 2.9 give 12 + 3 = 15 against 14.1. DrawTextW divides the two to stretch its
  // line spacing to whole-pixel lines.
  out.ascent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
  out.descent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
  out.height = out.ascent + out.descent;
  out.exactHeight =
      (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
  double em = pango_font_description_get_size(cache.desc) / double(PANGO_SCALE);
  // The part of the cell beyond the em: height 15 with an em of 12 leaves 3. Clamped at 0 for
  // fonts whose cell is smaller than their em.
  out.internalLeading = std::max(0, out.height - static_cast<int>(std::lround(em)));
  out.aveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
  // An estimate from the em size rather than a measured glyph, kept no smaller than the average
  // width.
  out.maxCharWidth = std::max(out.aveCharWidth, static_cast<int>(std::lround(em)));
  pango_font_metrics_unref(m);
  cache.metrics = out;
  cache.haveMetrics = true;
  return out;
}

}  // namespace gdi
