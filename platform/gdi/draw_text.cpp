// DrawTextW: prefixes, tabs, word breaks, ellipses and alignment in a rectangle.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_layout.h"

using namespace gdi;

namespace {

// The text as shown: '&' marks the next character as underlined, "&&" is a
// plain '&'. Returns the index of the underlined character or -1.
std::wstring StripPrefixes(std::wstring_view text, UINT format, int* underlined) {
  *underlined = -1;
  if (format & DT_NOPREFIX) return std::wstring(text);
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != L'&' && !(format & DT_HIDEPREFIX)) *underlined = static_cast<int>(out.size());
    } else if (text[i] == L'&') {
      continue;  // a trailing '&' shows nothing
    }
    out += text[i];
  }
  return out;
}

}  // namespace

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  if (text == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring_view source(text, count < 0 ? wcslen(text) : static_cast<size_t>(count));
  int underlined;
  std::wstring shown = StripPrefixes(source, format, &underlined);
  bool single = format & DT_SINGLELINE;
  if (single)
    std::replace_if(
        shown.begin(), shown.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');

  std::vector<int> offsets;
  std::string utf8 = Utf8(shown, &offsets);
  PangoAttrList* attrs = pango_attr_list_new();
  if (underlined >= 0) {
    PangoAttribute* u = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    u->start_index = static_cast<guint>(offsets[static_cast<size_t>(underlined)]);
    u->end_index = static_cast<guint>(offsets[static_cast<size_t>(underlined) + 1]);
    pango_attr_list_insert(attrs, u);
  }
  PangoLayout* layout = PrepareLayout(*dc, utf8, attrs);
  if (single) pango_layout_set_single_paragraph_mode(layout, TRUE);

  RECT box = ToDeviceRect(*dc, *rect);
  int width = box.right - box.left, height = box.bottom - box.top;
  FontMetrics metrics = DcFontMetrics(*dc);
  if (format & DT_EXPANDTABS) {
    int stop = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    PangoTabArray* tabs =
        pango_tab_array_new_with_positions(1, TRUE, PANGO_TAB_LEFT, stop * metrics.aveCharWidth);
    pango_layout_set_tabs(layout, tabs);
    pango_tab_array_free(tabs);
  }
  // Lines follow each other every tmHeight pixels, as GDI places them.
  if (!single && metrics.exactHeight > 0) {
    pango_layout_set_line_spacing(layout, static_cast<float>(metrics.height / metrics.exactHeight));
  }
  bool wrap = (format & DT_WORDBREAK) && !single;
  if (wrap) pango_layout_set_width(layout, std::max(0, width) * PANGO_SCALE);
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    pango_layout_set_width(layout, std::max(0, width) * PANGO_SCALE);
    pango_layout_set_ellipsize(layout,
                               (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
    // Wrapped text keeps the lines that fit and ellipsizes the last of them.
    if (wrap) pango_layout_set_height(layout, std::max(0, height) * PANGO_SCALE);
  }
  UINT horizontal = format & (DT_CENTER | DT_RIGHT);
  pango_layout_set_alignment(layout, horizontal == DT_CENTER  ? PANGO_ALIGN_CENTER
                                     : horizontal == DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);

  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // GDI gives every line tmHeight pixels, whatever Pango's rounding of the line box.
  const int lineCount = shown.empty() ? 1 : std::max(1, pango_layout_get_line_count(layout));
  int textW = logical.width, textH = metrics.height > 0 ? lineCount * metrics.height : logical.height;
  // With a width set, Pango aligns inside it; the block's left edge moves with the lines.
  int blockX = pango_layout_get_width(layout) >= 0 ? logical.x : 0;

  double toLogicalY = 1.0 / std::max(1e-9, ScaleY(*dc, 1.0));
  double toLogicalX = 1.0 / std::max(1e-9, ScaleX(*dc, 1.0));
  if (format & DT_CALCRECT) {
    POINT tl = ToLogical(*dc, box.left, box.top);
    int w = static_cast<int>(std::lround(textW * toLogicalX));
    int h = static_cast<int>(std::lround(textH * toLogicalY));
    rect->left = tl.x;
    rect->top = tl.y;
    rect->right = tl.x + w;
    rect->bottom = tl.y + h;
    return h;
  }

  int x = box.left;
  if (pango_layout_get_width(layout) < 0) {
    if (horizontal == DT_CENTER) {
      x += (width - textW) / 2;
    } else if (horizontal == DT_RIGHT) {
      x += width - textW;
    }
  }
  int y = box.top;
  if (single && (format & DT_VCENTER)) {
    y += (height - textH) / 2;
  } else if (single && (format & DT_BOTTOM)) {
    y += height - textH;
  }
  // An edit control shows no partly visible last line.
  RECT shownBox = box;
  if ((format & DT_EDITCONTROL) && wrap && metrics.height > 0) {
    shownBox.bottom = box.top + std::max(1, height / metrics.height) * metrics.height;
  }
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &shownBox;
  RECT run{x + blockX, y, x + blockX + textW, y + textH};
  if (dc->state.bkMode == OPAQUE && !shown.empty()) {
    RECT bk = run;
    if (clip == nullptr || IntersectRect(&bk, &run, clip)) FillBackground(*dc, bk);
  }
  if (!shown.empty()) {
    ShowLayout(*dc, layout, x, y, clip);
    RecordTextRun(TextRun{shown, run, dc->state.textColor, dc->journalTarget});
  }
  int bottom = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? y - box.top + textH : textH;
  return static_cast<int>(std::lround(bottom * toLogicalY));
}
