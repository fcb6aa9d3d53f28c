// DrawTextW: prefixes, tabs, word breaks, ellipses and alignment in a rectangle.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/layout_cache.h"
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
  LayoutSettings settings;
  settings.utf8 = Utf8(shown, &offsets);
  if (underlined >= 0) {
    settings.markStart = offsets[static_cast<size_t>(underlined)];
    settings.markEnd = offsets[static_cast<size_t>(underlined) + 1];
  }
  const LOGFONTW& lf = dc->font()->log;
  settings.underline = lf.lfUnderline;
  settings.strikeOut = lf.lfStrikeOut;
  settings.singleParagraph = single;

  RECT box = ToDeviceRect(*dc, *rect);
  int width = box.right - box.left, height = box.bottom - box.top;
  FontMetrics metrics = DcFontMetrics(*dc);
  if (format & DT_EXPANDTABS) {
    int stop = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    settings.tabs = true;
    settings.tabWidth = stop * metrics.aveCharWidth;
  }
  // Lines follow each other every tmHeight pixels, as GDI places them.
  if (!single && metrics.exactHeight > 0) {
    settings.lineSpacing = static_cast<float>(metrics.height / metrics.exactHeight);
  }
  bool wrap = (format & DT_WORDBREAK) && !single;
  if (wrap) settings.width = std::max(0, width) * PANGO_SCALE;
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    settings.width = std::max(0, width) * PANGO_SCALE;
    settings.ellipsize = (format & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
    // Wrapped text keeps the lines that fit and ellipsizes the last of them.
    if (wrap) settings.height = std::max(0, height) * PANGO_SCALE;
  }
  UINT horizontal = format & (DT_CENTER | DT_RIGHT);
  settings.alignment = horizontal == DT_CENTER  ? PANGO_ALIGN_CENTER
                       : horizontal == DT_RIGHT ? PANGO_ALIGN_RIGHT
                                                : PANGO_ALIGN_LEFT;
  const bool widthSet = settings.width >= 0;

  // The same text in the same font and box was shaped before: drawn as it is.
  const ShapedText& shaped = ShapeText(DcFont(*dc), std::move(settings));
  PangoLayout* layout = shaped.layout;
  const PangoRectangle& logical = shaped.logical;
  // GDI gives every line tmHeight pixels, whatever Pango's rounding of the line box.
  const int lineCount = shown.empty() ? 1 : std::max(1, shaped.lineCount);
  int textW = logical.width, textH = metrics.height > 0 ? lineCount * metrics.height : logical.height;
  // With a width set, Pango aligns inside it; the block's left edge moves with the lines.
  int blockX = widthSet ? logical.x : 0;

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
  if (!widthSet) {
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
