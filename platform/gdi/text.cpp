// TextOut, ExtTextOut, extents and metrics.
#include <cmath>
#include <cstring>
#include <cwchar>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_layout.h"
#include "platform/win/codepage.h"

using namespace gdi;

namespace {

// A negative count means the text runs to its terminator; null text gives an empty view whatever
// the count.
std::wstring_view TextArg(LPCWSTR text, int count) {
  if (text == nullptr) return {};
  return std::wstring_view(text, count < 0 ? wcslen(text) : static_cast<size_t>(count));
}

// The top-left corner of a run of the given size placed at a reference point by the DC's alignment.
POINT AlignRun(Dc& dc, POINT ref, SIZE size) {
  UINT align = dc.state.align;
  POINT p = ref;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), and TA_BASELINE (24) the TA_BOTTOM bit (8), so
  // the wider values are compared whole and first. With cx 41, centring moves the run 20 left and
  // TA_RIGHT moves it 41.
  if ((align & TA_CENTER) == TA_CENTER) {
    p.x -= size.cx / 2;
  } else if (align & TA_RIGHT) {
    p.x -= size.cx;
  }
  if ((align & TA_BASELINE) == TA_BASELINE) {
    // The baseline comes from the DC's shared layout, which must still hold the whole run at this
    // point.
    p.y -= PANGO_PIXELS(pango_layout_get_baseline(DcLayout(dc)));
  } else if (align & TA_BOTTOM) {
    p.y -= size.cy;
  }
  return p;
}

// Common path of TextOutW and ExtTextOutW: fills the optional box, lays the text out, places it by
// the DC's alignment, paints the background, draws the glyphs over it, then moves the current
// position and records the run. dx, when given, must hold one logical advance per character of
// text.
BOOL DrawRun(HDC hdc, int x, int y, UINT options, const RECT* rect, std::wstring_view text, const INT* dx) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  RECT box{};
  if (rect) box = ToDeviceRect(*dc, *rect);
  if (rect && (options & ETO_OPAQUE)) FillBackground(*dc, box);
  // The opaque box is painted before this return, so an empty string with ETO_OPAQUE works as a
  // plain fill.
  if (text.empty()) return TRUE;

  bool updateCp = dc->state.align & TA_UPDATECP;
  // With TA_UPDATECP the caller's x and y are ignored and the DC's current position is used.
  POINT ref = ToDevice(*dc, updateCp ? dc->state.position.x : x, updateCp ? dc->state.position.y : y);
  PangoLayout* layout = PrepareLayout(*dc, Utf8(text));
  SIZE size = LayoutSize(layout);
  if (dx) {
    // Each character sits where the caller's advances put it.
    size.cx = 0;
    // Each advance is rounded on its own, just as the pen below is, so the width equals the
    // distance drawn: two advances scaled to 7.5 give 8 + 8 = 16, not 15.
    for (size_t i = 0; i < text.size(); ++i) size.cx += static_cast<LONG>(std::lround(ScaleX(*dc, dx[i])));
  }
  // Must come before the per-character loop, which reloads the same layout with single characters.
  POINT at = AlignRun(*dc, ref, size);
  RECT run{at.x, at.y, at.x + size.cx, at.y + size.cy};
  const RECT* clip = rect && (options & ETO_CLIPPED) ? &box : nullptr;
  if (dc->state.bkMode == OPAQUE) {
    RECT bk = run;
    if (clip && !IntersectRect(&bk, &run, clip)) bk = RECT{};
    if (!IsRectEmpty(&bk)) FillBackground(*dc, bk);
  }
  if (dx) {
    int pen = at.x;
    for (size_t i = 0; i < text.size(); ++i) {
      PangoLayout* one = PrepareLayout(*dc, Utf8(text.substr(i, 1)));
      ShowLayout(*dc, one, pen, at.y, clip);
      pen += static_cast<int>(std::lround(ScaleX(*dc, dx[i])));
    }
  } else {
    ShowLayout(*dc, layout, at.x, at.y, clip);
  }
  if (updateCp) {
    // The position moves past the text: right for left-aligned, left for right-aligned.
    UINT horizontal = dc->state.align & TA_CENTER;
    // Centred text leaves the position where it was. A right-aligned run 40 wide at device x 100
    // gives 60, then converted to logical units; the stored y is not touched.
    int advance = horizontal == TA_CENTER ? 0 : horizontal == TA_RIGHT ? -size.cx : size.cx;
    dc->state.position.x = ToLogical(*dc, ref.x + advance, ref.y).x;
  }
  RecordTextRun(TextRun{std::wstring(text), run, dc->state.textColor, dc->journalTarget});
  return TRUE;
}

}  // namespace

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  if (text == nullptr && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A negative count becomes 0 here, so TextArg does not measure the string and no text is drawn.
  return DrawRun(dc, x, y, 0, nullptr, TextArg(text, count < 0 ? 0 : count), nullptr);
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const INT* dx) {
  if (text == nullptr && count > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return DrawRun(dc, x, y, options, rect, TextArg(text, static_cast<int>(count)), dx);
}

// Lays the text out once and scales the results back to logical units. dx receives running extents
// from the start of the text, not single widths, and needs room for count entries; a negative
// maxExtent sets no limit.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx,
                           LPSIZE size) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if ((text == nullptr && count > 0) || count < 0 || size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::wstring_view view = TextArg(text, count);
  std::vector<int> offsets;
  PangoLayout* layout = PrepareLayout(*dc, Utf8(view, &offsets));
  SIZE s = LayoutSize(layout);
  FontMetrics m = DcFontMetrics(*dc);
  // The floor of 1e-9 keeps a zero scale from causing a division by zero.
  double toLogicalX = 1.0 / std::max(1e-9, ScaleX(*dc, 1.0));
  int fitted = 0;
  // Each position costs a walk of the layout: only when the caller asks for them.
  const bool perCharacter = dx != nullptr || (fit != nullptr && maxExtent >= 0);
  if (!perCharacter) fitted = static_cast<int>(view.size());
  for (size_t i = 0; perCharacter && i < view.size(); ++i) {
    // The trailing edge of character i: the extent of the text up to it.
    PangoRectangle pos;
    // Pango indexes the text by UTF-8 byte, hence the offsets. A right-to-left character has a
    // negative width, so the larger of its two edges is taken.
    pango_layout_index_to_pos(layout, offsets[i], &pos);
    int right = PANGO_PIXELS(std::max(pos.x, pos.x + pos.width));
    int logical = static_cast<int>(std::lround(right * toLogicalX));
    if (dx) dx[i] = logical;
    // There is no early exit, because dx must be filled for the whole text. With extents 8, 16, 24
    // and maxExtent 20, fitted ends at 2.
    if (maxExtent < 0 || logical <= maxExtent) fitted = static_cast<int>(i) + 1;
  }
  if (fit) *fit = fitted;
  size->cx = static_cast<LONG>(std::lround(s.cx * toLogicalX));
  double toLogicalY = 1.0 / std::max(1e-9, ScaleY(*dc, 1.0));
  // The height is at least the font's, so empty text still measures one line high.
  size->cy =
      static_cast<LONG>(std::lround((view.empty() ? m.height : std::max<int>(m.height, s.cy)) * toLogicalY));
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
  // The -1 and the null outputs skip the per-character walk.
  return GetTextExtentExPointW(dc, text, count, -1, nullptr, nullptr, size);
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (metrics == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontMetrics m = DcFontMetrics(*dc);
  const LOGFONTW& lf = dc->font()->log;
  double y = 1.0 / std::max(1e-9, ScaleY(*dc, 1.0)), x = 1.0 / std::max(1e-9, ScaleX(*dc, 1.0));
  auto ly = [&](int v) { return static_cast<LONG>(std::lround(v * y)); };
  auto lx = [&](int v) { return static_cast<LONG>(std::lround(v * x)); };
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = ly(m.height);
  metrics->tmAscent = ly(m.ascent);
  metrics->tmDescent = ly(m.descent);
  metrics->tmInternalLeading = ly(m.internalLeading);
  metrics->tmAveCharWidth = lx(m.aveCharWidth);
  metrics->tmMaxCharWidth = lx(m.maxCharWidth);
  // An unspecified weight (0) is reported as FW_NORMAL, 400.
  metrics->tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  metrics->tmDigitizedAspectX = dc->dpiX;
  metrics->tmDigitizedAspectY = dc->dpiY;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = 0x1F;
  metrics->tmBreakChar = 0x20;
  metrics->tmItalic = lf.lfItalic;
  metrics->tmUnderlined = lf.lfUnderline;
  metrics->tmStruckOut = lf.lfStrikeOut;
  // TMPF_FIXED_PITCH set means variable pitch, as on Windows.
  bool fixed = (lf.lfPitchAndFamily & 0x3) == FIXED_PITCH;
  metrics->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                                (lf.lfPitchAndFamily & 0xF0));
  metrics->tmCharSet = lf.lfCharSet;
  return TRUE;
}

// A null face asks for the buffer size, terminator included; otherwise the result is the number of
// characters copied, without it. For "Arial", null gives 6, and a count of 4 stores "Ari" and
// returns 3.
int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  const wchar_t* name = dc->font()->log.lfFaceName;
  int length = static_cast<int>(wcsnlen(name, LF_FACESIZE));
  if (face == nullptr) return length + 1;
  if (count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int n = std::min(length, count - 1);
  wmemcpy(face, name, static_cast<size_t>(n));
  face[n] = L'\0';
  return n;
}

namespace {

std::wstring FromAnsiArg(LPCSTR text, int count) {
  if (text == nullptr) return {};
  return win::FromAnsi(std::string_view(text, count < 0 ? strlen(text) : static_cast<size_t>(count)));
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  std::wstring wide = FromAnsiArg(text, count);
  // The converted length is passed on, as a multibyte string can have fewer wide characters than
  // bytes.
  return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  std::wstring wide = FromAnsiArg(text, count);
  return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  std::wstring wide = FromAnsiArg(text, count);
  return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}
