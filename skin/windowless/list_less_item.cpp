// The list's parts: texts and images of rows, cells and columns, placing a
// part, a row's cells, and each part leaving its owner's list when it goes.
#include "skin/windowless/list_less_item.h"

#include <memory>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/model/element_info.h"
#include "skin/model/skin_set.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/windowless/list_less.h"

namespace {

// Null and the empty string both count as no name, so callers may pass GetString() of an unset
// text.
bool Named(const wchar_t* text) { return text != nullptr && *text != L'\0'; }

// An offset from the reference's own side (left for "left", top for "top").
// Whether the side changed.
bool SetPos(CQVSPosValue* pos, QvsSide side, int value) {
  // The comparison comes before the writes, because afterwards the old values are gone and each
  // call would report no change.
  const bool same =
      pos->m_strRef.IsEmpty() && pos->m_side == side && pos->m_offset == value && pos->m_scaled == value;
  // An absolute place has no reference element, so a reference taken over from the template must
  // be emptied along with the side and offset.
  pos->m_strRef.Assign(L"");
  pos->m_side = side;
  pos->m_offset = value;
  pos->m_scaled = value;
  pos->m_strText.Assign(L"");
  return !same;
}

}  // namespace

int QvsListSetCellText(CQVSDrawElementGroupInst* part, const wchar_t* text, const wchar_t* element) {
  if (part == nullptr) return QVS_E_NULLARG;
  // A null text is written as the empty string, so passing null clears the text.
  const wchar_t* content = text != nullptr ? text : L"";
  QVSELMTXTINFO info{};
  info.txtmask = 0x10;
  info.content = content;
  // The element operation is tried first. If it fails for a named child, the text goes to the part
  // itself and the name is dropped, so the caller only sees the result of that second attempt.
  if (part->SetElmTxtInfo(&info, 0, Named(element) ? element : nullptr) == QVS_OK) return QVS_OK;
  return part->SetProp(L"text", content, nullptr, 0);
}

int QvsListSetCellImage(CQVSDrawElementGroupInst* part, const wchar_t* source, const wchar_t* element) {
  if (part == nullptr) return QVS_E_NULLARG;
  // There is no second attempt here as there is for texts. A missing child is reported through
  // SetProp's own result.
  return part->SetProp(L"src", source != nullptr ? source : L"", Named(element) ? element : L"icon", 0);
}

CQVSListPart::CQVSListPart(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                           CQVSObject* itemSkin, const wchar_t* id)
    : CQVSDrawElementGroupInst(itemTemplate, controlDefinition, ctrl, itemSkin) {
  // The id is written only when one is given; otherwise the definition keeps the name it already
  // has.
  if (Named(id) && m_pDef != nullptr) m_pDef->SetNameText(id);
}

void CQVSListPart::Place(int left, int top, int width, int height) {
  if (m_pDef == nullptr) return;
  // The result is kept in a variable and tested after the call for the top. With the operands the
  // other way round, a changed left would short-circuit the || and the top would never be written.
  const bool moved = SetPos(&m_pDef->m_left, QVS_SIDE_LEFT, left);
  if (SetPos(&m_pDef->m_top, QVS_SIDE_TOP, top) || moved) m_pDef->MarkLayoutChanged();
  m_pDef->SetLayoutField(&m_pDef->m_width, CQVSSizeValue{width, width});
  // Starts from the bits already set, so a height bit from the template survives a call without a
  // height. Right and bottom are cleared because left, top and width now fix the place.
  ULONGLONG bits = (m_pDef->m_ullBits | QVS_ELMBIT_LEFT | QVS_ELMBIT_TOP | QVS_ELMBIT_WIDTH) &
                   ~(QVS_ELMBIT_RIGHT | QVS_ELMBIT_BOTTOM);
  // Zero is a real height; only a negative one means keep. Place(40, 0, 120) sets left 40, top 0
  // and width 120 and leaves height and its bit alone.
  if (height >= 0) {
    m_pDef->SetLayoutField(&m_pDef->m_height, CQVSSizeValue{height, height});
    bits |= QVS_ELMBIT_HEIGHT;
  }
  m_pDef->SetLayoutField(&m_pDef->m_ullBits, bits);
}

// --- rows ---

CQVSListItem::CQVSListItem(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                           CQVSObject* itemSkin, const wchar_t* id, CQVSListLess* list)
    : CQVSListPart(itemTemplate, controlDefinition, ctrl, itemSkin, id), m_pList(list) {}

CQVSListItem::~CQVSListItem() {
  // Set only while the list still counts the row. UnlinkRow clears the pointer before it destroys
  // a row, so a row deleted through the list is not forgotten a second time.
  if (m_pList != nullptr) m_pList->ForgetRow(this);
  // The cells go with the row's children; they must not reach back into it.
  for (CQVListNode* node = m_cells.GetHead(); node != nullptr; node = node->GetNext())
    static_cast<CQVSListItemColumn*>(node)->SetRow(nullptr);
  // The list is emptied while it still exists: members die before the base class, and a cell's
  // destructor would otherwise remove itself from a list that is gone.
  m_cells.RemoveAll();
}

CQVSListItemColumn* CQVSListItem::AddCell(CQVSListColumn* column) {
  // A row that has left its list has no m_pList and can get no more cells.
  if (column == nullptr || m_pList == nullptr || m_pCtrl == nullptr) return nullptr;
  CQVSDrawElementGroup* group = nullptr;
  CQVSCtrl* skin = nullptr;
  if (m_pList->FindTemplate(column->GetCellTemplate().GetString(), &group, &skin) != QVS_OK) return nullptr;
  auto made = std::make_unique<CQVSListItemColumn>(group, m_pCtrlDef, m_pCtrl, skin, this, column);
  // The definition was made from a template; clearing the mark makes it an ordinary element.
  if (CQVSDrawElement* def = made->GetDefinition()) def->SetLayoutField(&def->m_bTemplate, 0);
  // Ownership passes from the unique_ptr to the tree, with the cell as last child of this row. The
  // pointer kept here does not own it.
  CQVSListItemColumn* cell = QvsAttachNewInstance(m_pList->GetSkinSet(), std::move(made), this,
                                                  QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE));
  m_cells.AddTail(cell);
  return cell;
}

CQVSListItemColumn* CQVSListItem::InsertCell(CQVSListColumn* column, const CQVSListViewItemColumnInfo* info) {
  CQVSListItemColumn* cell = AddCell(column);
  if (cell == nullptr) return nullptr;
  // The cell takes its left and width from the column and stands at the top of the row. For a
  // column at 120 that is 80 wide this is Place(120, 0, 80), and the template's height stays.
  cell->Place(column->Left(), 0, column->Width());
  if (info != nullptr) {
    // An empty text or icon is not written, so what the template brings along remains visible.
    if (!info->m_strText.IsEmpty())
      cell->SetCellText(info->m_strText.GetString(), info->m_strTextElement.GetString());
    if (!info->m_strIcon.IsEmpty())
      cell->SetCellImage(info->m_strIcon.GetString(), info->m_strIconElement.GetString());
  }
  return cell;
}

// Walks the cells and compares column pointers, not names, so two columns with the same name are
// still told apart.
CQVSListItemColumn* CQVSListItem::FindCell(const CQVSListColumn* column) const {
  for (CQVListNode* node = m_cells.GetHead(); node != nullptr; node = node->GetNext()) {
    auto* cell = static_cast<CQVSListItemColumn*>(node);
    if (cell->GetColumn() == column) return cell;
  }
  return nullptr;
}

// --- header and columns ---

CQVSListHeader::CQVSListHeader(CQVSDrawElement* headerTemplate, CQVSCtrl* controlDefinition,
                               CQVSCtrlInst* ctrl, CQVSObject* itemSkin, CQVSListLess* list)
    : CQVSListPart(headerTemplate, controlDefinition, ctrl, itemSkin, nullptr), m_pList(list) {}

CQVSListHeader::~CQVSListHeader() {
  // Lets the list drop its pointer to the header before the columns are released.
  if (m_pList != nullptr) m_pList->ForgetHeader(this);
  for (CQVListNode* node = m_columns.GetHead(); node != nullptr; node = node->GetNext())
    static_cast<CQVSListColumn*>(node)->SetHeader(nullptr);
  // As with a row's cells, the columns must be out of this list before it is destroyed, since
  // their destructors look at their owner.
  m_columns.RemoveAll();
}

CQVSListColumn::CQVSListColumn(CQVSDrawElement* columnTemplate, CQVSCtrl* controlDefinition,
                               CQVSCtrlInst* ctrl, CQVSObject* itemSkin, const wchar_t* id,
                               CQVSListHeader* header)
    : CQVSListPart(columnTemplate, controlDefinition, ctrl, itemSkin, id), m_pHeader(header) {}

CQVSListColumn::~CQVSListColumn() {
  // Only a column that goes before its header is still linked here; after the header's destructor
  // there is no owner to leave.
  if (GetOwner() != nullptr) GetOwner()->Remove(this);
}

// Both give 0 without a definition. InsertCell copies them into each new cell.
int CQVSListColumn::Left() const { return m_pDef != nullptr ? m_pDef->m_left.m_scaled : 0; }
int CQVSListColumn::Width() const { return m_pDef != nullptr ? m_pDef->m_width.m_scaled : 0; }

// The cell is named after its column, which is what lets a lookup by column name find it among the
// row's children.
CQVSListItemColumn::CQVSListItemColumn(CQVSDrawElement* cellTemplate, CQVSCtrl* controlDefinition,
                                       CQVSCtrlInst* ctrl, CQVSObject* itemSkin, CQVSListItem* row,
                                       CQVSListColumn* column)
    : CQVSListPart(cellTemplate, controlDefinition, ctrl, itemSkin,
                   column != nullptr && column->GetDefinition() != nullptr ? column->GetName() : nullptr),
      m_pRow(row),
      m_pColumn(column) {}

CQVSListItemColumn::~CQVSListItemColumn() {
  // Takes the cell out of its row's list, so FindCell cannot return a destroyed cell.
  if (GetOwner() != nullptr) GetOwner()->Remove(this);
}
