// Internal: DrawText's laid-out texts, kept per thread so that a window drawn
// again with the same texts shapes none of them a second time.
#pragma once

#include <pango/pangocairo.h>

#include <string>

namespace gdi {

// Everything a DrawText layout is set up from besides the font.
struct LayoutSettings {
  std::string utf8;
  int markStart = -1, markEnd = -1;           // bytes of the '&'-marked character; -1: none
  bool underline = false, strikeOut = false;  // the font's own
  bool singleParagraph = false;
  bool tabs = false;
  int tabWidth = 0;             // pixels, with tabs
  float lineSpacing = 0;        // 0: Pango's own
  int width = -1, height = -1;  // Pango units; -1: unset
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  bool operator==(const LayoutSettings&) const = default;
};

struct ShapedText {
  PangoLayout* layout = nullptr;
  PangoRectangle logical{};  // pixel extents
  int lineCount = 0;
};

// The text laid out in the font with the settings, on the thread's own
// context (the fixed options every context of the layer has). Kept until a
// later call fills the cache; valid until the next call on this thread.
const ShapedText& ShapeText(const PangoFontDescription* font, LayoutSettings settings);

}  // namespace gdi
