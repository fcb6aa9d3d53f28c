#include "platform/gdi/layout_cache.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/fonts.h"

namespace gdi {
namespace {

// Enough for the texts of a few busy windows; when full it starts again empty
// rather than tracking use, keeping the layouts to be set up again (a list
// scrolled through new rows lays out new texts all the time).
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
    spare.clear();
    if (context) g_object_unref(context);
  }
  // A layout of the context: one kept from the entries dropped, or a new one.
  std::unique_ptr<PangoLayout, LayoutUnref> TakeLayout() {
    if (spare.empty()) return std::unique_ptr<PangoLayout, LayoutUnref>(pango_layout_new(context));
    auto layout = std::move(spare.back());
    spare.pop_back();
    return layout;
  }
  void DropEntries() {
    for (auto& [key, entry] : entries) spare.push_back(std::move(entry.owner));
    entries.clear();
  }
  PangoContext* context = nullptr;
  std::unordered_map<Key, Entry, KeyHash> entries;
  std::vector<std::unique_ptr<PangoLayout, LayoutUnref>> spare;
};

// Sets a layout up exactly as DrawText always did on the DC's layout: every
// setting is written, so that a layout used before comes out as a new one.
void SetUpLayout(PangoLayout* layout, const PangoFontDescription* font, const LayoutSettings& s) {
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
  PangoTabArray* tabs =
      s.tabs ? pango_tab_array_new_with_positions(1, TRUE, PANGO_TAB_LEFT, s.tabWidth) : nullptr;
  pango_layout_set_tabs(layout, tabs);
  if (tabs) pango_tab_array_free(tabs);
  pango_layout_set_line_spacing(layout, s.lineSpacing);
  pango_layout_set_width(layout, s.width);
  pango_layout_set_height(layout, s.height);
  pango_layout_set_ellipsize(layout, s.ellipsize);
  pango_layout_set_alignment(layout, s.alignment);
}

}  // namespace

const ShapedText& ShapeText(const PangoFontDescription* font, LayoutSettings settings) {
  thread_local Cache cache;
  Key key{std::unique_ptr<PangoFontDescription, DescFree>(pango_font_description_copy_static(font)),
          std::move(settings)};
  auto found = cache.entries.find(key);
  if (found != cache.entries.end()) return found->second.shaped;
  if (cache.context == nullptr) cache.context = NewPangoContext();
  if (cache.entries.size() >= kCapacity) cache.DropEntries();
  // The copy the table keeps must not point into the caller's description.
  key.font.reset(pango_font_description_copy(font));
  Entry entry;
  entry.owner = cache.TakeLayout();
  SetUpLayout(entry.owner.get(), font, key.settings);
  entry.shaped.layout = entry.owner.get();
  // Only the logical box places the text: the ink box would cost every glyph's outline extents.
  pango_layout_get_pixel_extents(entry.shaped.layout, nullptr, &entry.shaped.logical);
  entry.shaped.lineCount = pango_layout_get_line_count(entry.shaped.layout);
  return cache.entries.emplace(std::move(key), std::move(entry)).first->second.shaped;
}

}  // namespace gdi
