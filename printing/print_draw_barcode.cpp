// Bar codes as cells and rows of a print pass: Code 128, black bars on white.
#include "platform/barcode/barcode.h"
#include "platform/win/codepage.h"
#include "printing/print_object.h"
#include "printing/print_object_log.h"

namespace {

constexpr COLORREF kBarColor = RGB(0, 0, 0);
constexpr COLORREF kSpaceColor = RGB(255, 255, 255);

// Draws the code at the rectangle's top left with its height; an empty text
// draws no bars, the rectangle keeps its place all the same.
int DrawCode(CDC* pDC, LPCTSTR lpszText, const RECT& rc, const CPrintContext& ctx) {
  if (lpszText == nullptr || *lpszText == L'\0') return 0;
  CW2A text(lpszText, CP_ACP);
  return CBarcode::DrawBarcode(pDC->GetSafeHdc(), CBarcode::CODE_128, text, rc.left, rc.top,
                               rc.bottom - rc.top, ctx.m_nBarcodePen, kBarColor, kSpaceColor);
}

}  // namespace

void CPrintObject::DrawBarcodeCell(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx) {
  RECT& cell = ctx.m_rcCell;
  ctx.PageAdvance(cell.bottom);
  if (DrawCode(pDC, lpszText, cell, ctx) < 0) {
    PRINT_OBJECT_LOG('e', "CPrintObject::DrawBarcodeCell", L"draw barcode fail:error=%u", GetLastError());
  }
  if (cell.bottom > ctx.m_rcRow.bottom) ctx.m_rcRow.bottom = cell.bottom;
  ::OffsetRect(&cell, cell.right - cell.left + ctx.m_nColumnSpace, 0);
  ctx.m_bAutoWidth = TRUE;
  ctx.m_nHorzAlign = 0;
  ctx.m_nVertAlign = 0;
}

void CPrintObject::DrawBarcodeLine(CDC* pDC, LPCTSTR lpszText, CPrintContext& ctx) {
  ctx.PageAdvance(ctx.m_rcRow.bottom);
  if (DrawCode(pDC, lpszText, ctx.m_rcRow, ctx) < 0) {
    PRINT_OBJECT_LOG('e', "CPrintObject::DrawBarcodeLine", L"draw barcode fail:error=%u", GetLastError());
  }
  DrawTextCellEndRow(ctx);
}
