// Measuring the edit window's text, converting between pixels and text
// positions, the caret and the rows a change redraws.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/model/skin_resources.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace {

// A screen DC of the window with the edit's font selected, for measuring.
class MeasureDC {
 public:
  // A DC handed in is used as it stands, so the caller must already have selected the edit's font
  // into it. Only a DC fetched here gets the font, and only that one is released by the
  // destructor.
  MeasureDC(HWND hwnd, HDC given, CQVSEditCtrl* edit) : m_hwnd(hwnd), m_dc(given) {
    if (m_dc == nullptr) {
      m_dc = GetDC(hwnd);
      m_own = true;
      if (m_dc != nullptr) m_oldFont = SelectObject(m_dc, edit->EditFont(m_dc));
    }
  }
  ~MeasureDC() {
    if (!m_own || m_dc == nullptr) return;
    // The DC gets its former font back before it is released, so the edit's font does not stay
    // selected in it.
    SelectObject(m_dc, m_oldFont);
    ReleaseDC(m_hwnd, m_dc);
  }
  // A copy would release the same DC a second time.
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HWND m_hwnd;
  HDC m_dc;
  bool m_own = false;
  HGDIOBJ m_oldFont = nullptr;
};

}  // namespace

// Callers select this font but never delete it: it belongs to the skin's font resource or is a
// stock object.
HFONT CQVSEditCtrl::EditFont(HDC dc) {
  if (CQVSCtrl* ctrl = GetSkinCtrl())
    if (CQVSResFont* font = ctrl->GetFontRes())
      if (HFONT hfont = font->GetHFont(dc)) return hfont;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT CQVSEditCtrl::EditContentRect() {
  RECT content{};
  if (!GetContentSkinRect(&content)) SetRectEmpty(&content);
  return content;
}

int CQVSEditCtrl::RowTop(const RECT& content, int line) {
  const int height = GetLineHeight();
  // A row lower than the content is centred: 30 pixels of content and a 16-pixel row leave 7 above
  // it. A taller row starts at the content's top.
  if (!IsMultiLine()) return content.top + std::max(0, (content.bottom - content.top - height) / 2);
  return content.top + (line - m_nTopLine) * height;
}

void CQVSEditCtrl::CalcLineCharDim() {
  MeasureDC dc(m_hWnd, nullptr, this);
  SIZE size{};
  if (dc.Get() == nullptr || !GetTextExtentPoint32W(dc.Get(), L"X", 1, &size)) size = SIZE{8, 16};
  // Both sizes serve as divisors elsewhere, so neither may be 0.
  m_nLineHeight = std::max<int>(1, size.cy);
  m_nCharWidth = std::max<int>(1, size.cx);
}

int CQVSEditCtrl::GetLineHeight() {
  // A negative size means not measured yet.
  if (m_nLineHeight < 0) CalcLineCharDim();
  return m_nLineHeight;
}

int CQVSEditCtrl::GetCharWidth() {
  if (m_nCharWidth < 0) CalcLineCharDim();
  return m_nCharWidth;
}

int CQVSEditCtrl::GetScreenLines() {
  if (!IsMultiLine()) return 1;
  if (m_nScreenLines >= 0) return m_nScreenLines;
  // Before the skin is laid out there is nothing to keep.
  const RECT content = EditContentRect();
  // Only whole rows count: 100 pixels at 16 each make 6.
  const int lines = std::max(0, static_cast<int>(content.bottom - content.top) / GetLineHeight());
  if (!IsRectEmpty(&content)) m_nScreenLines = lines;
  return lines;
}

int CQVSEditCtrl::GetScreenChars() {
  if (m_nScreenChars >= 0) return m_nScreenChars;
  const RECT content = EditContentRect();
  const int width = content.right - content.left - GetMarginLeft() - GetMarginRight();
  const int columns = std::max(0, width / GetCharWidth());
  if (!IsRectEmpty(&content)) m_nScreenChars = columns;
  return columns;
}

// Measures the text as it is drawn, with tabs expanded and a password masked, so caret and hit
// positions match the picture. A null dc makes it fetch its own.
int CQVSEditCtrl::GetTextExtent(HDC dc, int line, int first, int count) {
  if (m_pBuffer == nullptr || count <= 0) return 0;
  CQVString shown;
  if (IsPassword() && !m_bPromptShown)
    ExpandMasked(line, first, count, &shown);
  else
    ExpandTabs(line, first, count, &shown);
  if (shown.IsEmpty()) return 0;
  MeasureDC measure(m_hWnd, dc, this);
  SIZE size{};
  if (measure.Get() == nullptr ||
      !GetTextExtentPoint32W(measure.Get(), shown.GetString(), shown.GetLength(), &size))
    return count * GetCharWidth();
  return size.cx;
}

// Returns how many characters from first fit into width, counted from first and not from the
// line's start. The average width gives a guess, which real measurements then correct: 50 pixels
// at 8 each start at 6, and the count grows or shrinks until one more would not fit.
int CQVSEditCtrl::CharFromPixels(int line, int width, int first) {
  const int rest = GetLineLength(line) - first;
  if (rest <= 0 || width <= 0) return 0;
  int fit = std::min(rest, width / GetCharWidth());
  if (GetTextExtent(nullptr, line, first, fit) <= width) {
    while (fit < rest && GetTextExtent(nullptr, line, first, fit + 1) <= width) ++fit;
  } else {
    while (fit > 0 && GetTextExtent(nullptr, line, first, fit) > width) --fit;
  }
  return fit;
}

// The point counts from the content's corner, whereas TextToClient answers in skin coordinates
// with the corner included.
POINT CQVSEditCtrl::ClientToText(POINT point) {
  // A single-line box has its one row wherever the point lies.
  const int line =
      IsMultiLine() ? std::clamp(point.y / GetLineHeight() + m_nTopLine, 0, GetLineCount() - 1) : 0;
  const int length = GetLineLength(line);
  // The whole line is scrolled off to the left, so its end is the nearest position.
  if (length <= m_nFirstChar) return POINT{length, line};
  return POINT{m_nFirstChar + CharFromPixels(line, point.x - GetMarginLeft(), m_nFirstChar), line};
}

// The point is filled in even when the answer is FALSE. The right edge still counts as inside, so
// a caret behind the last visible character shows; the bottom edge does not.
BOOL CQVSEditCtrl::TextToClient(POINT position, POINT* point) {
  const RECT content = EditContentRect();
  int x = content.left + GetMarginLeft();
  if (position.x >= m_nFirstChar)
    x += GetTextExtent(nullptr, position.y, m_nFirstChar, position.x - m_nFirstChar);
  else
    x -= GetTextExtent(nullptr, position.y, position.x, m_nFirstChar - position.x);
  const int y = RowTop(content, position.y);
  if (point != nullptr) *point = POINT{x, y};
  return x >= content.left && x <= content.right && y >= content.top && y < content.bottom;
}

void CQVSEditCtrl::UpdateCaret() {
  if (m_hWnd == nullptr) return;
  POINT at{};
  if (m_bFocused && m_pBuffer != nullptr && TextToClient(m_ptCaret, &at)) {
    RECT caret{at.x, at.y, at.x + 1, at.y + GetLineHeight()};
    SkinToClient(&caret);
    // A new caret replaces the window's old one and starts hidden, so it must be shown each time.
    CreateCaret(m_hWnd, nullptr, 1, caret.bottom - caret.top);
    SetCaretPos(caret.left, caret.top);
    ShowCaret(m_hWnd);
  } else {
    HideCaret(m_hWnd);
  }
}

// A negative lastLine reaches to the foot of the content; a single-line box redraws its whole
// content.
void CQVSEditCtrl::InvalidateLines(int firstLine, int lastLine) {
  if (m_hWnd == nullptr || m_pInstance == nullptr) return;
  const RECT content = EditContentRect();
  RECT rows = content;
  if (IsMultiLine()) {
    rows.top = std::max<LONG>(content.top, RowTop(content, firstLine));
    if (lastLine >= 0)
      rows.bottom = std::min<LONG>(content.bottom, RowTop(content, lastLine) + GetLineHeight());
  }
  // Rows entirely outside the view end up with top at or below bottom and need no redraw.
  if (rows.top >= rows.bottom || rows.left >= rows.right) return;
  // The skin under the rows is drawn again, then the text over it. The rows
  // go into the dirty area themselves: the skin's pass reports only the
  // elements it changed (a rule along the foot), which may not cover the text.
  InvalidateElement(&rows, nullptr, FALSE);
  MarkFullRedraw();
  AddDirty(rows);
  PostRedraw();
}
