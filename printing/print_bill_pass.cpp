#include "printing/print_bill_pass.h"

#include <climits>

void PrintPassFinishPage(CPrintContext& ctx) {
  // The page-break step with a bottom past every page: only its own tests
  // (pages on, something drawn on a page that is not full) decide.
  ctx.PageAdvance(INT_MAX);
}

LONG PrintPassHeight(const CPrintContext& ctx, const CRect& rect) {
  LONG height = ctx.m_rcRow.top - rect.top;
  if (ctx.m_nUsedHeight == ctx.m_nPageSpace) height -= ctx.m_nPageSpace;
  return height < 0 ? ctx.m_nPageHeight : height;
}
