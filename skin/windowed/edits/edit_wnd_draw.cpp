// Drawing the edit window's text, selection and margins over its skin.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ui/paint.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/model/skin_resources.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

// Part of a line as shown: each tab as the spaces (or mask characters) up to
// the next tab stop, counted in columns from the start of the line; with a
// mask every other character becomes the mask too.
void ExpandLine(const wchar_t* chars, int length, int first, int count, int tabSize, wchar_t mask,
                CQVString* out) {
  out->Clear();
  if (chars == nullptr || first < 0 || first >= length || count <= 0) return;
  const int end = std::min(length, first + count);
  const int tab = std::max(1, tabSize);
  int column = CQVSEditBuffer::CalcDisplayWidth(chars, length, 0, first, tab);
  std::wstring shown;
  for (int i = first; i < end; ++i) {
    if (chars[i] == L'\t') {
      const int spaces = tab - column % tab;
      shown.append(static_cast<size_t>(spaces), mask != 0 ? mask : L' ');
      column += spaces;
    } else {
      shown += mask != 0 ? mask : chars[i];
      ++column;
    }
  }
  out->Assign(shown.c_str());
}

// Characters drawn beyond the room a segment has, so that a mark or a
// ligature at the edge still shapes with its neighbours.
constexpr int kSpareChars = 16;
// Where a segment cut at the right edge ends: past any row.
constexpr int kPastRight = 1 << 28;

bool Before(POINT a, POINT b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

void CQVSEditCtrl::ExpandTabs(int line, int first, int count, CQVString* out) {
  if (out == nullptr) return;
  ExpandLine(m_pBuffer != nullptr ? m_pBuffer->GetLineChars(line) : nullptr, GetLineLength(line), first,
             count, m_nTabSize, 0, out);
}

void CQVSEditCtrl::ExpandMasked(int line, int first, int count, CQVString* out) {
  if (out == nullptr) return;
  ExpandLine(m_pBuffer != nullptr ? m_pBuffer->GetLineChars(line) : nullptr, GetLineLength(line), first,
             count, m_nTabSize, GetPasswordChar(), out);
}

COLORREF CQVSEditCtrl::GetColor(int index) {
  CQVSEdit* edit = GetEditElement();
  switch (index) {
    case 0:
    case 1: return edit != nullptr ? edit->m_ctlBkColor.GetColor() : RGB(255, 255, 255);
    case 2:
      if (edit == nullptr) return RGB(0, 0, 0);
      if (m_bPromptShown)
        if (CQVSResFont* font = edit->GetPromptFontRes();
            font != nullptr && !font->m_color.m_strText.IsEmpty())
          return font->GetTextColor();
      return edit->m_txtColor.GetColor();
    case 3: return GetSysColor(COLOR_SCROLLBAR);
    case 4: return RGB(0, 0, 0);
    case 5: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
  }
}

void CQVSEditCtrl::DrawContent(HDC memoryDC) {
  if (m_pBuffer == nullptr || memoryDC == nullptr) return;
  const RECT content = EditContentRect();
  if (IsRectEmpty(&content)) return;
  const int lines = GetLineCount();
  const int height = GetLineHeight();
  NormalizeSelection();
  const int saved = SaveDC(memoryDC);
  IntersectClipRect(memoryDC, content.left, content.top, content.right, content.bottom);
  const BOOL multiLine = IsMultiLine();
  int line = multiLine ? m_nTopLine : 0;
  for (int top = RowTop(content, line); top < content.bottom; top += height, ++line) {
    const RECT row{content.left, top, content.right, std::min<int>(top + height, content.bottom)};
    if (GetMarginLeft() > 0) DrawMargin(memoryDC, row, line);
    if (line < lines) DrawSingleLine(memoryDC, row, line);
    if (!multiLine) break;
  }
  RestoreDC(memoryDC, saved);
}

void CQVSEditCtrl::DrawMargin(HDC dc, const RECT& row, int /*line*/) {
  const RECT margin{row.left, row.top, std::min<int>(row.right, row.left + GetMarginLeft()), row.bottom};
  FillSolid(dc, margin, GetColor(IsTransparent() ? 3 : 1));
}

void CQVSEditCtrl::DrawSingleLine(HDC dc, const RECT& row, int line) {
  SetBkColor(dc, GetColor(1));
  SetTextColor(dc, GetColor(2));
  SetBkMode(dc, IsTextBkTransparent() ? TRANSPARENT : OPAQUE);
  SelectObject(dc, EditFont(dc));
  const RECT text{row.left + GetMarginLeft(), row.top, row.right - GetMarginRight(), row.bottom};
  // The characters before the first visible one are scrolled off to the
  // left: the line is drawn from that character at the text's left edge.
  POINT origin{text.left, row.top};
  DrawLineSegment(dc, text, line, &origin);

  int filled = origin.x;
  // A selected line break shows as one character's block after the text,
  // while the box has the focus.
  const POINT lineEnd{GetLineLength(line), line};
  const bool breakSelected = !Before(lineEnd, m_ptDrawSelStart) && Before(lineEnd, m_ptDrawSelEnd);
  if (breakSelected && m_bFocused) {
    RECT block{std::max<int>(origin.x, text.left), row.top,
               std::min<int>(origin.x + GetCharWidth(), text.right), row.bottom};
    FillSolid(dc, block, GetColor(4));
    filled = origin.x + GetCharWidth();
  }
  if (!IsTransparent())
    FillSolid(dc, RECT{std::max<int>(filled, text.left), row.top, row.right, row.bottom}, GetColor(0));
}

void CQVSEditCtrl::DrawLineSegment(HDC dc, const RECT& clip, int line, POINT* origin) {
  const int length = GetLineLength(line);
  // The selected part of this line, [selFirst, selLast).
  int selFirst = length, selLast = length;
  if (Before(m_ptDrawSelStart, m_ptDrawSelEnd) && line >= m_ptDrawSelStart.y && line <= m_ptDrawSelEnd.y) {
    selFirst = line == m_ptDrawSelStart.y ? std::min(m_ptDrawSelStart.x, length) : 0;
    selLast = line == m_ptDrawSelEnd.y ? std::min(m_ptDrawSelEnd.x, length) : length;
  }
  const COLORREF text = GetColor(2), background = GetColor(1);
  const BOOL opaque = !IsTextBkTransparent();
  const int from = std::min(m_nFirstChar, length);
  auto segment = [&](int first, int last, COLORREF ink, COLORREF paper, BOOL fill) {
    first = std::max(first, from);
    DrawTextSegment(dc, clip, origin, line, first, last - first, ink, paper, fill);
  };
  segment(0, selFirst, text, background, opaque);
  segment(selFirst, selLast, GetColor(5), GetColor(4), TRUE);
  segment(selLast, length, text, background, opaque);
}

void CQVSEditCtrl::DrawTextSegment(HDC dc, const RECT& clip, POINT* origin, int line, int first, int count,
                                   COLORREF text, COLORREF background, BOOL opaque) {
  if (count <= 0) return;
  if (origin->x >= clip.right) {  // already past the right edge
    origin->x = std::max<int>(origin->x, kPastRight);
    return;
  }
  // Every character shown takes at least a pixel: what lies beyond the
  // clip's width is never seen and is neither measured nor shaped.
  const int room = clip.right - std::max<int>(origin->x, clip.left);
  const bool cut = count > room + kSpareChars;
  if (cut) count = room + kSpareChars;
  CQVString shown;
  if (IsPassword() && !m_bPromptShown)
    ExpandMasked(line, first, count, &shown);
  else
    ExpandTabs(line, first, count, &shown);
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.GetString(), shown.GetLength(), &size);
  if (origin->x < clip.right && origin->x + size.cx > clip.left) {
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    RECT box{std::max<int>(origin->x, clip.left), clip.top, std::min<int>(origin->x + size.cx, clip.right),
             clip.bottom};
    ExtTextOutW(dc, origin->x, origin->y, ETO_CLIPPED | (opaque ? ETO_OPAQUE : 0), &box, shown.GetString(),
                static_cast<UINT>(shown.GetLength()), nullptr);
  }
  // A cut segment ends somewhere past the right edge.
  origin->x = cut ? std::max<int>(origin->x + size.cx, kPastRight) : origin->x + size.cx;
}
