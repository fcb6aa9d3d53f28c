// The windowless list's header row: making it and its columns, placing the
// columns side by side, hit tests on the header and column edges, and a
// column resized by its dragged edge with every row's cells following.
#include <algorithm>
#include <memory>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

// Column-info bits.
constexpr ULONGLONG kColWidth = 0x100;
constexpr ULONGLONG kColHeight = 0x200;
constexpr ULONGLONG kColMinWidth = 0x400;

}  // namespace

// Builds the header from its template and attaches it at the top level of the instance tree, last
// among the children. A second call keeps the existing header and reports success, even for
// another template name.
int CQVSListLess::CreateHeader(const wchar_t* headerTemplate) {
  if (m_pInstance == nullptr || m_pSet == nullptr) return QVS_E_NOTFOUND;
  if (m_pHeader != nullptr) return QVS_OK;  // one header row
  CQVSDrawElementGroup* group = nullptr;
  CQVSCtrl* skin = nullptr;
  const int code = FindTemplate(headerTemplate, &group, &skin);
  if (code == 1) return QVS_OK;  // its window object is not there: no header
  if (code != QVS_OK) return code;
  auto header = std::make_unique<CQVSListHeader>(group, GetSkinCtrl(), m_pInstance, skin, this);
  if (CQVSDrawElement* def = header->GetDefinition()) {
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
  }
  m_bHeaderPresent = 1;
  // Ownership moves away with the unique_ptr; m_pHeader is a plain pointer, which ForgetHeader
  // must clear when the header goes.
  m_pHeader = QvsAttachNewInstance(m_pSet, std::move(header), nullptr,
                                   QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE));
  PlaceHeader();
  return QVS_OK;
}

// A header other than the current one is ignored. The cells' column pointers are cleared because
// the columns go with their header; FollowColumns skips such cells. An edge drag in progress ends
// too.
void CQVSListLess::ForgetHeader(CQVSListHeader* header) {
  if (header != m_pHeader) return;
  m_pHeader = nullptr;
  m_bColumnDrag = 0;
  for (CQVListNode* node = m_rows.GetHead(); node != nullptr; node = node->GetNext())
    for (CQVListNode* cell = static_cast<CQVSListItem*>(node)->Cells().GetHead(); cell != nullptr;
         cell = cell->GetNext())
      static_cast<CQVSListItemColumn*>(cell)->SetColumn(nullptr);
}

// The column is attached as a child of the header and also linked into its Columns() list, whose
// order LayoutColumns and HitTest follow. Any template failure gives null, including code 1, which
// CreateHeader tolerates.
CQVSListColumn* CQVSListLess::AddColumn(const wchar_t* id, const wchar_t* columnTemplate) {
  if (m_pHeader == nullptr || m_pSet == nullptr) return nullptr;
  CQVSDrawElementGroup* group = nullptr;
  CQVSCtrl* skin = nullptr;
  if (FindTemplate(columnTemplate, &group, &skin) != QVS_OK) return nullptr;
  auto made = std::make_unique<CQVSListColumn>(group, GetSkinCtrl(), m_pInstance, skin, id, m_pHeader);
  if (CQVSDrawElement* def = made->GetDefinition()) def->SetLayoutField(&def->m_bTemplate, 0);
  CQVSListColumn* column = QvsAttachNewInstance(m_pSet, std::move(made), m_pHeader,
                                                QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE));
  m_pHeader->Columns().AddTail(column);
  return column;
}

// Adds a column at the end and fills it from the skin's description. Its left stays 0 until the
// caller runs LayoutColumns.
CQVSListColumn* CQVSListLess::InsertColumn(const CQVSListViewColumn& info) {
  // A column without a head template of its own takes the list's "columntemplate".
  const CQVString& name = !info.m_strHeadTemplate.IsEmpty() || m_pListSkin == nullptr
                              ? info.m_strHeadTemplate
                              : m_pListSkin->m_strColumnTemplate;
  CQVSListColumn* column = AddColumn(info.m_strId.GetString(), name.GetString());
  if (column == nullptr) return nullptr;
  column->SetCellTemplate(info.m_strItemTemplate.GetString());
  if (info.m_ullBits & kColMinWidth) column->SetMinWidth(info.m_minWidth.m_scaled);
  const CQVSDrawElement* def = column->GetDefinition();
  // The bits tell which sizes the description really gives. Without the width bit the column takes
  // the width of its own template definition.
  const int width = (info.m_ullBits & kColWidth) ? info.m_width.m_scaled : def->m_width.m_scaled;
  column->Place(0, 0, width, (info.m_ullBits & kColHeight) ? info.m_height.m_scaled : -1);
  if (!info.m_strText.IsEmpty())
    column->SetCellText(info.m_strText.GetString(), info.m_strTextElement.GetString());
  if (!info.m_strIcon.IsEmpty())
    column->SetCellImage(info.m_strIcon.GetString(), info.m_strIconElement.GetString());
  return column;
}

// Each column starts where the previous one ends: widths 100, 80 and 60 give lefts 0, 100 and 180.
// If the first grows to 120, the others move to 120 and 200.
void CQVSListLess::LayoutColumns() {
  if (m_pHeader == nullptr) return;
  int left = 0;
  for (CQVListNode* node = m_pHeader->Columns().GetHead(); node != nullptr; node = node->GetNext()) {
    auto* column = static_cast<CQVSListColumn*>(node);
    const int width = column->Width();
    // A column already in place is skipped, so only those that moved ask to be realized again.
    if (column->Left() != left) {
      column->Place(left, 0, width);
      m_pHeader->RequestRealize(column, TRUE);
    }
    left += width;
  }
}

// A height set in the definition wins over the measured area; without a header the answer is 0, so
// callers need no check of their own.
int CQVSListLess::HeaderHeight() const {
  if (m_pHeader == nullptr || m_pHeader->GetDefinition() == nullptr) return 0;
  const CQVSDrawElement* def = m_pHeader->GetDefinition();
  if (def->m_ullBits & QVS_ELMBIT_HEIGHT) return def->m_height.m_scaled;
  return m_pHeader->GetArea().bottom - m_pHeader->GetArea().top;
}

void CQVSListLess::PlaceHeader() {
  if (m_pHeader == nullptr || m_pInstance == nullptr) return;
  RECT area = m_rcVisible;
  GetContentArea(&area);
  // The header stops short of the vertical scroll bar: a content area from 0 to 300 with a 16 wide
  // bar leaves a width of 284. The clamp below gives 0 when the bar is wider than the area.
  area.right -= GetVScrollWidth();
  const CQVSDrawElement* def = m_pHeader->GetDefinition();
  const int width = std::max(0, static_cast<int>(area.right - area.left));
  // Both the placed area and the definition are compared, and nothing is requested when they
  // already agree.
  if (def != nullptr && (m_pHeader->GetArea().left != area.left || def->m_left.m_scaled != area.left ||
                         def->m_top.m_scaled != area.top || def->m_width.m_scaled != width)) {
    m_pHeader->Place(area.left, area.top, width);
    m_pInstance->RequestRealize(m_pHeader, TRUE);
  }
}

// Columns hold their left pixel but not their right one, so neighbours never share a point. Past
// the last column, but still inside the header, the answer is QVS_LLH_HEADER alone and *column
// stays null.
DWORD CQVSListLess::HitTest(POINT point, CQVSListColumn** column) {
  if (column != nullptr) *column = nullptr;
  if (m_pHeader == nullptr) return 0;
  const RECT& area = m_pHeader->GetArea();
  if (!PtInRect(&area, point)) return 0;
  DWORD hits = QVS_LLH_HEADER;
  for (CQVListNode* node = m_pHeader->Columns().GetHead(); node != nullptr; node = node->GetNext()) {
    auto* col = static_cast<CQVSListColumn*>(node);
    const int left = area.left + col->Left();
    const int right = left + col->Width();
    if (point.x < left || point.x >= right) continue;
    hits = QVS_LLH_HEADER | QVS_LLH_COLUMN;
    // The edge zone lies inside the column: with left 100 and width 80 the right is 180, and x
    // from 175 to 179 counts as edge.
    if (point.x >= right - QVS_LL_EDGE) hits |= QVS_LLH_EDGE;
    if (column != nullptr) *column = col;
  }
  return hits;
}

// Changes the width by the pointer's travel since the last call. With width 100, last x 200 and
// the pointer now at 190, the sum is 90; a minimum of 95 makes it 95.
BOOL CQVSListLess::ResizeColumn(POINT point) {
  CQVSListColumn* column = m_pHeader != nullptr ? m_pHeader->GetResizing() : nullptr;
  if (column == nullptr) return FALSE;
  const int old = column->Width();
  // A column is never narrower than its minimum width.
  const int width = std::max(old + static_cast<int>(point.x) - m_pHeader->GetLastX(), column->GetMinWidth());
  // Stored before the early return, so the next move is measured from this point even if the width
  // stayed the same.
  m_pHeader->SetLastX(point.x);
  if (width == old) return FALSE;
  column->Place(column->Left(), 0, width);
  m_pHeader->RequestRealize(column, TRUE);
  // The order matters: LayoutColumns first shifts the columns to the right of the resized one,
  // then FollowColumns copies the new lefts and widths into the rows' cells.
  LayoutColumns();
  FollowColumns(column);
  QueueUpdate(nullptr, FALSE, FALSE);
  return TRUE;
}

void CQVSListLess::FollowColumns(CQVSListColumn* from) {
  for (CQVListNode* node = m_rows.GetHead(); node != nullptr; node = node->GetNext()) {
    auto* row = static_cast<CQVSListItem*>(node);
    // Starts afresh for each row and turns true at the cell of the given column. Cells before it
    // keep their place, since a resize does not move columns to its left; a row without a cell for
    // that column is left alone.
    bool following = false;
    for (CQVListNode* c = row->Cells().GetHead(); c != nullptr; c = c->GetNext()) {
      auto* cell = static_cast<CQVSListItemColumn*>(c);
      CQVSListColumn* column = cell->GetColumn();
      if (column == from) following = true;
      if (!following || column == nullptr) continue;
      cell->Place(column->Left(), 0, column->Width());
      row->RequestRealize(cell, TRUE);
    }
  }
}
