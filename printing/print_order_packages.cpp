// The drawing pass of the order detail sheet and the package bill: one block
// of the template per order and package number.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "printing/print_bill_pass.h"
#include "printing/print_order_template.h"

void CPrintOrderTemplate::DrawOrderPackages(CDC* pDC, const CRect& rect, CSize& size, LPCWSTR lpszDefault) {
  CMarkup xml;
  if (!xml.SetDoc(m_strTemplate.IsEmpty() ? lpszDefault : m_strTemplate.GetString())) return;

  tagDRAWORDERPACKAGEENV env;
  env.order = GetFilterOrder();
  env.order.m_ullWhere = GetFilterOrder().m_ullWhere;
  env.order.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;

  PrepareDrawContext(pDC, m_context, rect);
  size = CSize(rect.Width(), 0);
  if (CDataManager* data = CDataManager::GetInstance()) {
    // One row per order and package number of its lines.
    CDBSmartQuery* query = data->StartGetOrder(env.order, 0, 0, &GetFilterCondition(), nullptr, TRUE,
                                               GetQueryOrderBy(), IsAscending());
    if (query != nullptr) {
      while (data->GetNextOrder(query, env.order, TRUE, env.packageNumber)) {
        // Without pages a row's "top" counts from its own block, not from the
        // strip's start, so a block never draws over the one before it.
        if (m_context.m_nPageHeight <= 0)
          m_context.m_nPageTop = m_context.m_rcRow.top - m_context.m_nPageSpace;
        DrawXml(pDC, xml, &env, m_context);
        PrintPassFinishPage(m_context);
      }
      data->EndQuery(query);
    }
  }
  size.cy = PrintPassHeight(m_context, rect);
  m_context.PopFont(pDC);
}
