// CPrintList: the drawing pass every list shares. A printed list is drawn
// once per page with the page moved into view, so rows off the device's clip
// box are laid out but not drawn, and the height of each cell text is kept
// from pass to pass: a pass then costs the query and the few rows shown.
#include <vector>

#include "data/data_manager.h"
#include "foundation/helpers/device_units.h"
#include "printing/print_bill_pass.h"
#include "printing/print_list.h"
#include "printing/print_list_internal.h"

namespace {

// A shown column as one pass draws it.
struct DrawColumn {
  PFN_PRINTLIST_FORMAT formatter;
  LPCTSTR caption;
  int width;  // pixels
};

}  // namespace

void CPrintList::DrawList(CDC* pDC, const CRect& rect, CSize& size, void* pRecord,
                          const std::function<CDBSmartQuery*(CDataManager&)>& open,
                          const std::function<BOOL(CDataManager&, CDBSmartQuery*)>& next) {
  CPrintContext& ctx = m_context;
  PrepareDrawContext(pDC, ctx, rect);
  size = CSize(rect.Width(), 0);

  std::vector<DrawColumn> columns;
  {
    std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
    for (POSITION pos = m_listColumns.GetHeadPosition(); pos != nullptr;) {
      const tagCOLUMN_INFO* column = m_listColumns.GetNext(pos);
      columns.push_back({column->formatter, column->caption,
                         PELKMMToPixelX(pDC->m_hAttribDC, static_cast<float>(column->width))});
    }
  }
  if (!m_pHeights) m_pHeights = std::make_unique<CellHeights>();
  CellHeights* heights = m_pHeights->Match(pDC, m_nFontSize, m_strFontFace) ? m_pHeights.get() : nullptr;

  // What the device shows: its clip box within its surface (a printer's page,
  // whatever a vector surface would take beyond it), in logical units.
  RECT visibleBox{};
  const RECT* visible = nullptr;
  if (pDC->GetClipBox(&visibleBox) != ERROR) {
    visible = &visibleBox;
    RECT device{0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
    if (device.right > 0 && device.bottom > 0) {
      pDC->DPtoLP(&device);
      ::IntersectRect(&visibleBox, &visibleBox, &device);
    }
  }

  // One row: each cell at its column's width, from the left edge of the row.
  CString scratch;
  auto drawRow = [&](bool header) {
    ctx.m_rcCell = ctx.m_rcRow;
    for (const DrawColumn& column : columns) {
      LPCTSTR text = header ? column.caption : column.formatter(pRecord, scratch);
      if (text == nullptr) text = L"";
      ctx.m_bAutoWidth = FALSE;
      ctx.m_rcCell.right = ctx.m_rcCell.left + column.width;
      if (heights == nullptr) {
        MeasureTextCell(pDC, text, ctx);
      } else {
        auto& known = heights->byWidth[column.width];
        const auto found = known.find(text);
        if (found != known.end()) {
          ctx.m_rcCell.bottom = ctx.m_rcCell.top + found->second;
        } else {
          MeasureTextCell(pDC, text, ctx);
          known.emplace(text, ctx.m_rcCell.bottom - ctx.m_rcCell.top);
          ++heights->entries;
        }
      }
      PlaceTextCell(pDC, text, ctx, visible);
    }
    DrawTextCellEndRow(ctx);
    DrawLine(pDC, ctx, visible);
  };

  drawRow(true);
  CDataManager* data = CDataManager::GetInstance();
  CDBSmartQuery* query = data != nullptr ? open(*data) : nullptr;
  if (query != nullptr) {
    while (next(*data, query)) drawRow(false);
    data->EndQuery(query);
  }

  size.cy = PrintPassHeight(ctx, rect);
  ctx.PopFont(pDC);
}
