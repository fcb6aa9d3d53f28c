#include "platform/gdi/layout_cache.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/gdi/fonts.h"

namespace gdi {
namespace {

// Enough for the texts of a few busy windows; when full it starts again empty
// rather than tracking use.
constexpr size_t kCapacity = 512;

struct DescFree {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct LayoutUnref {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};

struct Key {
  std::unique_ptr<PangoFontDescription, DescFree> font;
  LayoutSettings settings;
  bool operator==(const Key& o) const {
    return settings == o.settings && pango_font_description_equal(font.get(), o.font.get());
  }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    const LayoutSettings& s = k.settings;
    size_t h = std::hash<std::string>()(s.utf8) ^ (pango_font_description_hash(k.font.get()) * 31u);
    h = h * 131u + static_cast<size_t>(s.width) * 7u + static_cast<size_t>(s.height);
    return h * 131u + static_cast<size_t>(s.markStart + 1) + (static_cast<size_t>(s.alignment) << 4);
  }
};

struct Entry {
  std::unique_ptr<PangoLayout, LayoutUnref> owner;
  ShapedText shaped;
};

struct Cache {
  ~Cache() {
    entries.clear();
    if (context) g_object_unref(context);
  }
  PangoContext* context = nullptr;
  std::unordered_map<Key, Entry, KeyHash> entries;
};

// Sets up a new layout exactly as DrawText always did on the DC's layout.
PangoLayout* NewLayout(PangoContext* context, const PangoFontDescription* font, const LayoutSettings& s) {
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, font);
  // Lines break only where a line may break (between words, between CJK
  // characters): a word wider than the line overflows whole, never split.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  PangoAttrList* attrs = pango_attr_list_new();
  if (s.markStart >= 0) {
    PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    u->start_index = static_cast<guint>(s.markStart);
    u->end_index = static_cast<guint>(s.markEnd);
    pango_attr_list_insert(attrs, u);
  }
  if (s.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (s.strikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
  pango_layout_set_text(layout, s.utf8.data(), static_cast<int>(s.utf8.size()));
  pango_layout_set_single_paragraph_mode(layout, s.singleParagraph);
  if (s.tabs) {
    PangoTabArray* tabs = pango_tab_array_new_with_positions(1, TRUE, PANGO_TAB_LEFT, s.tabWidth);
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
  }
  pango_layout_set_line_spacing(layout, s.lineSpacing);
  pango_layout_set_width(layout, s.width);
  pango_layout_set_height(layout, s.height);
  pango_layout_set_ellipsize(layout, s.ellipsize);
  pango_layout_set_alignment(layout, s.alignment);
  return layout;
}

}  // namespace

const ShapedText& ShapeText(const PangoFontDescription* font, LayoutSettings settings) {
  thread_local Cache cache;
  Key key{std::unique_ptr<PangoFontDescription, DescFree>(pango_font_description_copy_static(font)),
          std::move(settings)};
  auto found = cache.entries.find(key);
  if (found != cache.entries.end()) return found->second.shaped;
  if (cache.context == nullptr) cache.context = NewPangoContext();
  if (cache.entries.size() >= kCapacity) cache.entries.clear();
  // The copy the table keeps must not point into the caller's description.
  key.font.reset(pango_font_description_copy(font));
  Entry entry;
  entry.owner.reset(NewLayout(cache.context, font, key.settings));
  entry.shaped.layout = entry.owner.get();
  pango_layout_get_pixel_extents(entry.shaped.layout, &entry.shaped.ink, &entry.shaped.logical);
  entry.shaped.lineCount = pango_layout_get_line_count(entry.shaped.layout);
  return cache.entries.emplace(std::move(key), std::move(entry)).first->second.shaped;
}

}  // namespace gdi
