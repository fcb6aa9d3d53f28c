// Painting the list view's rows: background, selection, check boxes, text per
// cell, grid lines and the focus rectangle, with NM_CUSTOMDRAW asked before
// the paint, each row and, when the parent wants it, each cell.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_view_internal.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace ui::controls::list_view {
namespace {

constexpr int kTextIndent = 3;  // text from a cell's left or right edge: the stored widths are narrow

// Solid brushes made once per paint, by colour.
class Brushes {
 public:
  // Runs when Paint's context goes out of scope. The object owns its brushes, so it must be passed
  // by reference: a copy would delete the same handles a second time.
  ~Brushes() {
    for (const auto& entry : brushes_) ::DeleteObject(entry.second);
  }
  // An empty or inverted rectangle is skipped before any brush is made. The search is linear,
  // which suits the few colours that one paint uses.
  void Fill(HDC dc, const RECT& r, COLORREF color) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    for (const auto& entry : brushes_) {
      if (entry.first == color) {
        ::FillRect(dc, &r, entry.second);
        return;
      }
    }
    brushes_.emplace_back(color, ::CreateSolidBrush(color));
    ::FillRect(dc, &r, brushes_.back().second);
  }

 private:
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
};

// CLR_NONE and CLR_DEFAULT are markers for "no colour of its own"; used as a brush colour they
// would not give a meaningful fill.
bool IsColor(COLORREF c) { return c != CLR_NONE && c != CLR_DEFAULT; }

// State shared by one paint. Paint fills it by position, so the order of the fields matters. The
// lefts and widths run parallel to lv.columns and are read once, which spares a query to the
// header for every cell.
struct PaintContext {
  HWND hwnd;
  ListView& lv;
  HDC dc;
  HFONT font;
  RECT client;
  RECT paint;
  std::vector<int> lefts;  // client x of each column
  std::vector<int> widths;
  Brushes brushes;
};

// The structure works in both directions: the parent can change the colours and the item state in
// it, and DrawRow reads them back after the call. Stages therefore have to be sent before the
// drawing they influence.
LRESULT CustomDraw(PaintContext& p, NMLVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = p.dc;
  return SendNotify(p.hwnd, &cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// Draws one cell from back to front: check box, background, then text. The highlight takes
// precedence over the colours from the parent, and the text comes last through CellText, which may
// send a notice.
void DrawCell(PaintContext& p, int row, int column, const RECT& cell, COLORREF text, COLORREF textBk,
              bool highlighted) {
  const ListView& lv = p.lv;
  const bool focusColors = lv.hasFocus;
  RECT fill = cell;
  if (column == 0 && (lv.exStyle & LVS_EX_CHECKBOXES) != 0) {
    RECT box = CheckBoxRect(cell);
    // Bits 12 to 15 hold the state image index: 0x2000 >> 12 is 2, the ticked box, and 0x1000
    // gives 1, the empty one that InsertRow sets.
    const UINT image = (lv.rows[static_cast<size_t>(row)].state & LVIS_STATEIMAGEMASK) >> 12;
    if (IsColor(textBk)) p.brushes.Fill(p.dc, RECT{cell.left, cell.top, box.right + 2, cell.bottom}, textBk);
    ::DrawFrameControl(p.dc, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | DFCS_FLAT | (image == 2 ? DFCS_CHECKED : 0));
    // The highlight and the text begin right of the check box, 18 pixels into the cell, so the box
    // itself never gets the selection colour.
    fill.left = box.right + 2;
  }
  COLORREF ink = IsColor(text) ? text : lv.textColor;
  if (highlighted) {
    // The theme's blue with the focus, its pale blue without.
    const Theme& theme = CurrentTheme();
    p.brushes.Fill(p.dc, fill, focusColors ? theme.accent : theme.accentPale);
    ink = focusColors ? theme.accentInk : theme.ink;
  } else if (IsColor(textBk)) {
    p.brushes.Fill(p.dc, fill, textBk);
  }
  const std::wstring value = CellText(p.hwnd, lv, row, lv.columns[static_cast<size_t>(column)].subItem);
  // This comes after the fills, so that an empty cell still shows its background or highlight.
  if (value.empty()) return;
  RECT textRect{fill.left + kTextIndent, fill.top, fill.right - kTextIndent, fill.bottom};
  if (column == 0 && (lv.exStyle & LVS_EX_CHECKBOXES) == 0) textRect.left = fill.left + 2;
  UINT align = DT_LEFT;
  // Column 0 is always left aligned, as on Windows.
  const int format = column == 0 ? LVCFMT_LEFT : lv.columns[static_cast<size_t>(column)].format;
  if (format == LVCFMT_RIGHT) align = DT_RIGHT;
  if (format == LVCFMT_CENTER) align = DT_CENTER;
  ::SetTextColor(p.dc, ink);
  ::DrawTextW(p.dc, value.c_str(), static_cast<int>(value.size()), &textRect,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Asks the parent about the row, draws the cells inside the paint area, then adds the focus
// rectangle and the closing notice. With itemDraw false no notice is sent and the list's own
// colours apply.
void DrawRow(PaintContext& p, int row, bool itemDraw) {
  ListView& lv = p.lv;
  const Row& data = lv.rows[static_cast<size_t>(row)];
  const RECT rowRect{p.client.left, lv.headerHeight + (row - lv.top) * lv.rowHeight, p.client.right,
                     lv.headerHeight + (row - lv.top + 1) * lv.rowHeight};
  // Without the focus a selection is visible only with LVS_SHOWSELALWAYS. The parent is still told
  // CDIS_SELECTED below, since that reflects the state and not the look.
  const bool shown =
      (data.state & LVIS_SELECTED) != 0 && (lv.hasFocus || (StyleOf(p.hwnd) & LVS_SHOWSELALWAYS) != 0);
  const bool fullRow = (lv.exStyle & LVS_EX_FULLROWSELECT) != 0;
  const int count = static_cast<int>(lv.columns.size());

  NMLVCUSTOMDRAW cd{};
  cd.nmcd.rc = rowRect;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  cd.nmcd.uItemState = ((data.state & LVIS_SELECTED) != 0 ? CDIS_SELECTED : 0) |
                       (row == lv.focusRow && lv.hasFocus ? CDIS_FOCUS : 0);
  cd.nmcd.lItemlParam = data.param;
  cd.clrText = lv.textColor;
  cd.clrTextBk = lv.textBkColor;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  if (itemDraw) {
    itemAnswer = CustomDraw(p, cd, CDDS_ITEMPREPAINT);
    // The parent has drawn the row itself, so cells, focus rectangle and closing notice are all
    // left out.
    if ((itemAnswer & CDRF_SKIPDEFAULT) != 0) return;
    // Unless the parent says it selected a font for this row, the list's font is put back, which
    // undoes one chosen for an earlier cell or row.
    if ((itemAnswer & CDRF_NEWFONT) == 0) ::SelectObject(p.dc, p.font);
  }
  // The parent can draw a selected row plainly by clearing CDIS_SELECTED.
  const bool highlighted = shown && (cd.nmcd.uItemState & CDIS_SELECTED) != 0;
  // Kept aside because the cell notices below use the same structure and may overwrite its
  // colours.
  const COLORREF rowText = cd.clrText;
  const COLORREF rowTextBk = cd.clrTextBk;
  const bool subItemDraw = itemDraw && (itemAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0;
  for (int c = 0; c < count; ++c) {
    const RECT cell{p.lefts[static_cast<size_t>(c)], rowRect.top,
                    p.lefts[static_cast<size_t>(c)] + p.widths[static_cast<size_t>(c)], rowRect.bottom};
    // Columns outside the paint area or without width are skipped before the notice, so the parent
    // is not asked about cells that would not be drawn.
    if (cell.right <= p.paint.left || cell.left >= p.paint.right || cell.right <= cell.left) continue;
    COLORREF text = rowText;
    COLORREF textBk = rowTextBk;
    if (subItemDraw) {
      cd.nmcd.rc = cell;
      cd.iSubItem = lv.columns[static_cast<size_t>(c)].subItem;
      // Each cell starts again from the row's colours; otherwise a colour set for one cell would
      // run on into the next.
      cd.clrText = rowText;
      cd.clrTextBk = rowTextBk;
      const LRESULT answer = CustomDraw(p, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if ((answer & CDRF_SKIPDEFAULT) != 0) continue;
      if ((answer & CDRF_NEWFONT) == 0) ::SelectObject(p.dc, p.font);
      text = cd.clrText;
      textBk = cd.clrTextBk;
    }
    // Without full-row selection only column 0 is highlighted, matching the area where HitTest
    // accepts a click.
    DrawCell(p, row, c, cell, text, textBk, highlighted && (fullRow || c == 0));
  }
  // The focus rectangle surrounds column 0, or all columns with full-row selection. It is drawn
  // after the cells, because their fills would cover it.
  if (row == lv.focusRow && lv.hasFocus && count > 0) {
    RECT focus{p.lefts[0], rowRect.top, p.lefts[0] + p.widths[0], rowRect.bottom};
    if (fullRow) focus.right = p.lefts.back() + p.widths.back();
    ::DrawFocusRect(p.dc, &focus);
  }
  if (itemDraw && (itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
    // The cell notices may have left a cell's rectangle and sub-item here, so both are set back to
    // describe the whole row.
    cd.nmcd.rc = rowRect;
    cd.iSubItem = 0;
    CustomDraw(p, cd, CDDS_ITEMPOSTPAINT);
  }
  ::SelectObject(p.dc, p.font);
}

// Lines run to the bottom of the client area, also below the last row, so a short list still shows
// a full grid.
void DrawGridLines(PaintContext& p) {
  const ListView& lv = p.lv;
  const COLORREF color = CurrentTheme().flat ? CurrentTheme().line : ::GetSysColor(COLOR_BTNFACE);
  // Each line takes the last pixel of its row: with a header of 24 and rows of 17 they lie at y =
  // 40, 57 and so on. The vertical lines below take the last pixel of each column in the same way.
  for (int y = lv.headerHeight + lv.rowHeight - 1; y < p.client.bottom; y += lv.rowHeight) {
    p.brushes.Fill(p.dc, RECT{p.client.left, y, p.client.right, y + 1}, color);
  }
  for (size_t c = 0; c < p.lefts.size(); ++c) {
    const int x = p.lefts[c] + p.widths[c] - 1;
    p.brushes.Fill(p.dc, RECT{x, lv.headerHeight, x + 1, p.client.bottom}, color);
  }
}

}  // namespace

// Paints in a fixed order: background, the parent's first notice, rows, grid lines, closing
// notice. The answer to the first notice decides whether rows are drawn at all and whether further
// notices are sent.
void Paint(HWND hwnd, ListView& lv) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  PaintContext p{hwnd, lv, dc, ThemeListFont(lv.font), {}, ps.rcPaint, {}, {}, {}};
  ::GetClientRect(hwnd, &p.client);
  // Starts left of the client area when scrolled, so the stored positions are client coordinates
  // and need no further correction.
  int x = -lv.xOffset;
  for (int c = 0; c < static_cast<int>(lv.columns.size()); ++c) {
    p.lefts.push_back(x);
    p.widths.push_back(ColumnWidth(lv, c));
    x += p.widths.back();
  }
  HGDIOBJ oldFont = ::SelectObject(dc, p.font);
  ::SetBkMode(dc, TRANSPARENT);
  RECT rows{p.client.left, lv.headerHeight, p.client.right, p.client.bottom};
  RECT area{};
  // Only the part below the header that needs painting is filled. This happens before the notice,
  // so a parent that draws everything itself finds the background in place.
  if (IsColor(lv.bkColor) && ::IntersectRect(&area, &rows, &ps.rcPaint)) p.brushes.Fill(dc, area, lv.bkColor);

  NMLVCUSTOMDRAW cd{};
  cd.nmcd.rc = p.client;
  const LRESULT answer = CustomDraw(p, cd, CDDS_PREPAINT);
  if ((answer & CDRF_SKIPDEFAULT) == 0) {
    ::SelectObject(dc, p.font);
    // Skips the rows above the paint area: with top 5, a header of 24 and rows of 17, a paint area
    // from y = 75 starts at 5 + 51 / 17 = 8. An area that begins in the header starts at top.
    const int first = lv.top + std::max(0, static_cast<int>(ps.rcPaint.top) - lv.headerHeight) / lv.rowHeight;
    for (int row = first; row < RowCount(lv); ++row) {
      const int top = lv.headerHeight + (row - lv.top) * lv.rowHeight;
      if (top >= ps.rcPaint.bottom || top >= p.client.bottom) break;
      DrawRow(p, row, (answer & CDRF_NOTIFYITEMDRAW) != 0);
    }
    // After the rows, since their backgrounds and highlights would paint over the lines.
    if ((lv.exStyle & LVS_EX_GRIDLINES) != 0) DrawGridLines(p);
    if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
      cd.nmcd.rc = p.client;
      CustomDraw(p, cd, CDDS_POSTPAINT);
    }
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

}  // namespace ui::controls::list_view
