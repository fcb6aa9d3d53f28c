// The list control's rows and cells: a row's cells for the header's
// columns, built in the row's own "layout" instance.
#include "skin/windowed/lists/listview_wnd_item.h"

#include <cwchar>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowed/lists/header_wnd_item.h"
#include "skin/windowed/lists/item_templates.h"
#include "skin/windowed/lists/listview_wnd.h"

namespace {

// Builds a row's cells and keeps them in step with the header. InsertColumn makes the row's layout
// when the first cell needs it, works out the cell's place from the column's order, has
// CreateNewColumn create the instance there and then links the cell at the same place in m_cells.
// Width and left offset come from the header item, text and image from the optional description.
// On destruction a cell leaves its row and a listed row reports to its control. kHead stands for
// the front place in a layout.
CQVSDrawElementInst* const kHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);

constexpr ULONGLONG kCellText = QvsListCellProp::m_strText, kCellImage = QvsListCellProp::m_strIcon;

}  // namespace

// --- cells ---

CQVSListCtrlColumn::CQVSListCtrlColumn(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                       CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin,
                                       CQVSListCtrlItem* row, CQVSHeaderCtrlItem* column)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin), m_pRow(row), m_pColumn(column) {}

CQVSListCtrlColumn::~CQVSListCtrlColumn() {
  // A cell freed on its own takes itself out of its row's m_cells; once the row has emptied that
  // list, there is no owner and nothing to do.
  if (CQVList2* owner = static_cast<CQVListNode*>(this)->GetOwner()) owner->Remove(this);
}

// --- rows ---

CQVSListCtrlItem::CQVSListCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin,
                                   CQVSListCtrl* owner, int index)
    : CQVSLinkedCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin), m_pOwner(owner) {
  SetIndex(index);
}

CQVSListCtrlItem::~CQVSListCtrlItem() {
  // The cells go with the children; none may reach the list below.
  m_cells.RemoveAll();
  // An unlinked row has nothing to report. This is the path for rows the control let go of before
  // its instance tree was freed.
  if (static_cast<CQVListNode*>(static_cast<CQVSListItemLink*>(this))->GetOwner() == nullptr) return;
  // The control is reached through the instance tree, and a missing tree or a proxy of another
  // kind ends the report quietly.
  CQVSListCtrl* list = m_pCtrl != nullptr ? dynamic_cast<CQVSListCtrl*>(m_pCtrl->GetProxy()) : nullptr;
  if (list != nullptr) list->OnItemFreed(this);
}

CQVSListCtrlColumn* CQVSListCtrlItem::FindColumn(CQVSHeaderCtrlItem* column) {
  for (CQVListNode* n = m_cells.GetHead(); n != nullptr; n = n->GetNext()) {
    auto* cell = static_cast<CQVSListCtrlColumn*>(n);
    // Matched by the header item's address, not by name, so columns that share a name stay
    // distinct.
    if (cell->GetColumn() == column) return cell;
  }
  return nullptr;
}

// Letter case is ignored, and if several cells share an id the first in m_cells is returned.
CQVSListCtrlColumn* CQVSListCtrlItem::FindColumnById(const wchar_t* id) {
  if (id == nullptr) return nullptr;
  for (CQVListNode* n = m_cells.GetHead(); n != nullptr; n = n->GetNext()) {
    auto* cell = static_cast<CQVSListCtrlColumn*>(n);
    if (wcscasecmp(cell->GetName(), id) == 0) return cell;
  }
  return nullptr;
}

CQVSListCtrlColumn* CQVSListCtrlItem::CreateNewColumn(const wchar_t* itemTemplate, const wchar_t* id,
                                                      CQVSHeaderCtrlItem* column, CQVSListCtrlColumn* after) {
  CQVSSet* set = m_pOwner->GetSkinSet();
  CQVSListViewInfoData* info = m_pOwner->ListInfo();
  // The row's layout has to exist already; InsertColumn makes sure of that before it calls.
  if (set == nullptr || info == nullptr || m_pLayout == nullptr) return nullptr;
  // An empty or null template name falls back to the skin's column template, which is also the
  // name the log then shows.
  CQVSDrawElementGroup* group = QvsFindItemTemplate(set, m_pOwner->GetSkinCtrl(), itemTemplate,
                                                    info->m_strColumnTemplate, &info->m_dwColumnTemplateId);
  if (group == nullptr) {
    const wchar_t* shown = itemTemplate != nullptr && *itemTemplate != L'\0'
                               ? itemTemplate
                               : info->m_strColumnTemplate.GetString();
    CQVMlog::Write(g_pQVMlog, L'E', m_pOwner, L"CQVSListCtrlItem::CreateNewColumn", __LINE__,
                   L"column template element not find:tmplate=%s\n", shown);
    return nullptr;
  }
  bool failed = false;
  CQVSObject* window = QvsFindTemplateWindow(set, group, &failed);
  // A null window alone is no error; only the separate flag stops the cell from being built.
  if (failed) return nullptr;
  // This places the instance in the layout only, at the front when there is no cell to follow.
  // Linking the cell into m_cells is left to the caller.
  return QvsAttachNewInstance(
      set,
      std::make_unique<CQVSListCtrlColumn>(id, group, m_pOwner->GetSkinCtrl(), m_pOwner->GetInstance(),
                                           window, this, column),
      m_pLayout, after != nullptr ? after : kHead);
}

CQVSListCtrlColumn* CQVSListCtrlItem::InsertColumn(CQVSHeaderCtrlItem* column,
                                                   const CQVSListViewItemColumnInfo* info) {
  if (column == nullptr) return nullptr;
  CQVSCtrlInst* tree = m_pOwner->GetInstance();
  // Made once, with the row's first cell, and shared by the later ones.
  if (m_pLayout == nullptr && tree != nullptr) {
    const auto def = QvsMakeLineLayout(m_pOwner->GetSkinSet(), L"horzlr");
    def->PutPropText(L"autowidth", L"true", L"API", nullptr);
    def->PutPropText(L"autoheight", L"true", L"API", nullptr);
    // Resetting the pointer on failure lets the check below catch it, and a later column will try
    // again.
    if (tree->CreateInstance(def.get(), L"layout", this, nullptr, &m_pLayout) != QVS_OK) m_pLayout = nullptr;
  }
  if (m_pLayout == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', m_pOwner, L"CQVSListCtrlItem::InsertColumn", __LINE__,
                   L"fail create layout instance\n");
    return nullptr;
  }
  // The column's order places the cell: 0 first, k after the row's k-th cell.
  const int order = column->GetOrder();
  CQVSListCtrlColumn* after = nullptr;
  if (order > 0) {
    CQVListNode* n = m_cells.GetHead();
    // The walk stops at the last cell if the order is too high. In a row A, B, C, order 2 takes
    // one step and gives B; order 5 ends at C. An empty row gives null, which means the front.
    for (int i = 1; i < order && n != nullptr && n->GetNext() != nullptr; ++i) n = n->GetNext();
    after = static_cast<CQVSListCtrlColumn*>(n);
  }
  const bool named = info != nullptr && !info->m_strId.IsEmpty();
  // Without an id of its own the cell takes the column's name, so FindColumnById also finds it by
  // that.
  const wchar_t* id = named ? info->m_strId.GetString() : column->GetName();
  const wchar_t* cellTemplate =
      info != nullptr && !info->m_strTemplate.IsEmpty() ? info->m_strTemplate.GetString() : nullptr;
  CQVSListCtrlColumn* cell = CreateNewColumn(cellTemplate, id, column, after);
  // m_cells has not been touched yet, so a failed cell leaves the row's list as it was.
  if (cell == nullptr) return nullptr;
  if (after != nullptr)
    m_cells.InsertAfter(cell, after);
  else
    m_cells.AddHead(cell);
  if (CQVSDrawElement* def = cell->GetDefinition()) {
    // As with a row, the copy must lose both the template value and its bit.
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    def->SetLayoutField(&def->m_width.m_scaled, column->GetWidth());
    def->SetLayoutBits(QVS_ELMBIT_WIDTH | QVS_ELMBIT_LEFT, 0);
    // The template's right anchor and automatic width are dropped, so that only the column's left
    // offset and width decide the cell's horizontal extent.
    def->SetLayoutBits(0, QVS_ELMBIT_RIGHT | QVS_ELMBIT_TOP | QVS_ELMBIT_BOTTOM | QVS_ELMBIT_AUTOWIDTH);
    QvsSetLayoutPos(def, &def->m_left, column->GetLeftOffset(), false);
    QvsSetLayoutPos(def, &def->m_top, 0, true);
  }
  // Without a description, or without this bit, the cell keeps what its template shows. An empty
  // element name is passed on as null.
  if (info != nullptr && (info->m_ullBits & kCellText)) {
    const wchar_t* element = info->m_strTextElement.IsEmpty() ? nullptr : info->m_strTextElement.GetString();
    cell->SetText(info->m_strText.GetString(), element, 0);
  }
  if (info != nullptr && (info->m_ullBits & kCellImage)) {
    const wchar_t* element = info->m_strIconElement.IsEmpty() ? nullptr : info->m_strIconElement.GetString();
    cell->SetItemImage(info->m_strIcon.GetString(), element);
  }
  return cell;
}
