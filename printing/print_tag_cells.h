// Cells the order-reading print classes draw: a text or bar code made from the
// handler's data when it is of the expected kind, nothing otherwise.
#pragma once

#include "foundation/helpers/money_helpers.h"
#include "printing/print_object.h"
#include "printing/print_template_data.h"

namespace print_cells {

inline CString Money(LONG fen) {
  CString text;
  PELKFormatPrice(fen, text);
  return text;
}

template <class... A>
CString Number(LPCWSTR format, const A&... args) {
  CString text;
  text.Format(format, args...);
  return text;
}

// The data as Data, then one text cell of what fn makes of it.
template <class Data, class Fn>
void DrawFrom(CPrintObject& object, CDC* pDC, CPrintData* pData, CPrintContext& ctx, Fn fn) {
  if (const Data* data = PrintDataAs<Data>(pData)) {
    const CString text = fn(*data);
    object.DrawTextCell(pDC, text, ctx);
  }
}

// The same as a bar code cell as high as the context's bar codes.
template <class Data, class Fn>
void DrawBarcodeFrom(CPrintObject& object, CDC* pDC, CPrintData* pData, CPrintContext& ctx, Fn fn) {
  if (const Data* data = PrintDataAs<Data>(pData)) {
    const CString text = fn(*data);
    ctx.m_rcCell.bottom = ctx.m_rcCell.top + ctx.m_nBarcodeHeight;
    object.DrawBarcodeCell(pDC, text, ctx);
  }
}

}  // namespace print_cells
