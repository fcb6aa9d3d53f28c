// The drawing primitives of print objects: a pass starts at the top of the
// first page and lays out text cells in rows, rows and lines downwards. Print
// text is data (a product may be "Fish & Chips"): no '&' prefixes, ever.
#include "foundation/helpers/device_units.h"
#include "printing/print_cell_watch.h"
#include "printing/print_object.h"

namespace {

thread_local PRINT_CELL_WATCH t_cellWatch = nullptr;
thread_local void* t_cellWatchContext = nullptr;

void ReportCellFit(CDC* pDC, LPCTSTR lpszText, LONG room) {
  RECT line = {0, 0, 0, 0};
  pDC->DrawText(lpszText, -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  PRINT_CELL_FIT fit;
  fit.text = lpszText;
  fit.room = room < 0 ? 0 : static_cast<int>(room);
  fit.needed = static_cast<int>(line.right - line.left);
  t_cellWatch(fit, t_cellWatchContext);
}

// Every setting in millimetres becomes pixels by the horizontal resolution, the
// row and page spaces too (our devices have equal resolutions both ways).
int MMToPixels(CDC* pDC, float fMM) { return PELKMMToPixelX(pDC->m_hAttribDC, fMM); }

UINT HorizontalFormat(int nAlign) {
  if (nAlign == 1) return DT_CENTER;
  if (nAlign == 2) return DT_RIGHT;
  return 0;
}

}  // namespace

void PrintWatchCells(PRINT_CELL_WATCH watch, void* context) {
  t_cellWatch = watch;
  t_cellWatchContext = context;
}

void CPrintObject::PrepareDrawContext(CDC* pDC, CPrintContext& ctx, const CRect& rcDraw) {
  // Fonts a pass left pushed belong to its device context, not to this one.
  ctx.ReleaseFonts();
  ctx.m_nBaseFontSize = m_nFontSize;
  ctx.m_strBaseFontFace = m_strFontFace;
  ctx.m_nPageSpace = MMToPixels(pDC, static_cast<float>(m_nPageSpace));
  ctx.m_nRowSpace = MMToPixels(pDC, static_cast<float>(m_nRowSpace));
  ctx.m_nColumnSpace = MMToPixels(pDC, static_cast<float>(m_nColumnSpace));
  ctx.m_nBarcodeHeight = MMToPixels(pDC, static_cast<float>(m_nBarcodeHeight));
  ctx.m_nBarcodePen = MMToPixels(pDC, m_fBarcodePen);

  const int space = ctx.m_nPageSpace;
  ctx.m_pDC = pDC;
  ctx.m_rcDraw = rcDraw;
  ctx.m_nPageWidth = rcDraw.Width();
  ctx.m_nPageHeight = rcDraw.Height();
  ctx.m_rcInner = RECT{space, space, ctx.m_nPageWidth - space, ctx.m_nPageHeight - space};
  ctx.m_rcRow = RECT{rcDraw.left + space, rcDraw.top + space, rcDraw.right - space, rcDraw.top + space};
  ctx.m_rcCell = ctx.m_rcRow;
  ctx.m_bAutoWidth = TRUE;
  ctx.m_nUsedHeight = space;
  ctx.m_nPageTop = rcDraw.top;
  ctx.m_nPageBottom = rcDraw.bottom - space;
  ctx.m_nHorzAlign = 0;
  ctx.m_nVertAlign = 0;
  ctx.PushFont(pDC, ctx.m_nBaseFontSize, ctx.m_strBaseFontFace);
}

void CPrintObject::DrawTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx) {
  MeasureTextCell(pDC, lpszText, ctx);
  PlaceTextCell(pDC, lpszText, ctx);
}

void CPrintObject::MeasureTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx) {
  if (lpszText == nullptr) lpszText = L"";
  RECT& cell = ctx.m_rcCell;
  const RECT& row = ctx.m_rcRow;
  const LONG width = cell.right - cell.left;
  if (ctx.m_bAutoWidth) cell.right = row.right;
  if (t_cellWatch) ReportCellFit(pDC, lpszText, cell.right - cell.left);
  // A cell that starts past the row's right edge keeps its left: it is measured
  // at no width rather than as a rectangle turned round.
  if (cell.right < cell.left) cell.right = cell.left;
  // The text wraps at the cell's width; the cell takes its height (and, with
  // auto width, its width).
  pDC->DrawText(lpszText, -1, &cell, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  if (!ctx.m_bAutoWidth) cell.right = cell.left + width;
}

void CPrintObject::PlaceTextCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx, const RECT* pVisible) {
  if (lpszText == nullptr) lpszText = L"";
  RECT& cell = ctx.m_rcCell;
  const RECT& row = ctx.m_rcRow;
  ctx.PageAdvance(cell.bottom);

  const LONG height = cell.bottom - cell.top;
  if (ctx.m_nVertAlign == 1) {
    cell.top = row.top + (row.bottom - row.top - height) / 2;
    cell.bottom = cell.top + height;
  } else if (ctx.m_nVertAlign == 2) {
    cell.bottom = row.bottom;
    cell.top = cell.bottom - height;
  }
  RECT shown = cell;
  if (pVisible == nullptr || (shown.top < pVisible->bottom && shown.bottom > pVisible->top))
    pDC->DrawText(lpszText, -1, &shown, DT_WORDBREAK | DT_NOPREFIX | HorizontalFormat(ctx.m_nHorzAlign));
  if (cell.bottom > ctx.m_rcRow.bottom) ctx.m_rcRow.bottom = cell.bottom;

  ::OffsetRect(&cell, cell.right - cell.left + ctx.m_nColumnSpace, 0);
  ctx.m_bAutoWidth = TRUE;
  ctx.m_nHorzAlign = 0;
  ctx.m_nVertAlign = 0;
}

void CPrintObject::DrawTextCellEndRow(CPrintContext& ctx) {
  RECT& row = ctx.m_rcRow;
  const int used = row.bottom + ctx.m_nRowSpace - ctx.m_nPageTop;
  if (used > ctx.m_nUsedHeight) ctx.m_nUsedHeight = used;
  row.top = row.bottom + ctx.m_nRowSpace;
  row.bottom = row.top;
  row.left = ctx.m_rcDraw.left + ctx.m_nPageSpace;
  ctx.m_rcCell = row;
  ctx.m_bAutoWidth = TRUE;
}

void CPrintObject::DrawTextRow(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx, UINT nFormat) {
  if (nFormat == 0) nFormat = DT_WORDBREAK;
  nFormat |= DT_NOPREFIX;
  if (lpszText == nullptr) lpszText = L"";
  RECT& row = ctx.m_rcRow;
  const LONG width = row.right - row.left;
  pDC->DrawText(lpszText, -1, &row, nFormat | DT_CALCRECT);
  row.right = row.left + width;
  ctx.PageAdvance(row.bottom);
  RECT shown = row;
  pDC->DrawText(lpszText, -1, &shown, nFormat);
  DrawTextCellEndRow(ctx);
}

void CPrintObject::DrawLine(CDC* pDC, CPrintContext& ctx, const RECT* pVisible) {
  ctx.PageAdvance(ctx.m_rcRow.bottom);
  const RECT& row = ctx.m_rcRow;
  const int y = (row.top + row.bottom) / 2;
  if (pVisible == nullptr || (y >= pVisible->top && y < pVisible->bottom)) {
    pDC->MoveTo(row.left, y);
    pDC->LineTo(row.right, y);
  }
  DrawTextCellEndRow(ctx);
}
