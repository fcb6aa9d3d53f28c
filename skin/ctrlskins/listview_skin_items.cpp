// Copying the list item infos and finding an item's cell for a column.
#include "skin/ctrlskins/listview_skin_items.h"

#include <cwchar>

#include "skin/ctrlskins/item_list.h"

// Copies the columns, items and cells that list infos own, and finds an item's cell by its id or
// column name. The copy constructors of these nodes run through the CopyTo methods, so a field
// added to a class must be added there to survive a copy. The document index is left out. An item
// copies its cells too, appending them to those the target has.
void CQVSListViewColumn::CopyTo(CQVSListViewColumn* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_width = m_width;
  target->m_height = m_height;
  target->m_minWidth = m_minWidth;
  target->m_strId = m_strId;
  target->m_strHeadTemplate = m_strHeadTemplate;
  target->m_strItemTemplate = m_strItemTemplate;
  target->m_strTextElement = m_strTextElement;
  target->m_strText = m_strText;
  target->m_strIconElement = m_strIconElement;
  target->m_strIcon = m_strIcon;
}

// Leaves m_dwIndex alone: a cell made by the copy constructor has 0, an existing target keeps its
// own.
void CQVSListViewItemColumnInfo::CopyTo(CQVSListViewItemColumnInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_strId = m_strId;
  target->m_strColumn = m_strColumn;
  target->m_strTemplate = m_strTemplate;
  target->m_strTextElement = m_strTextElement;
  target->m_strText = m_strText;
  target->m_strIconElement = m_strIconElement;
  target->m_strIcon = m_strIcon;
}

CQVSListViewItemInfo::~CQVSListViewItemInfo() = default;

void CQVSListViewItemInfo::CopyTo(CQVSListViewItemInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullBits = m_ullBits;
  target->m_width = m_width;
  target->m_height = m_height;
  target->m_minWidth = m_minWidth;
  QvsCopyItemNames(*this, target);
  // The cells are copied, not shared, so either item can be destroyed or changed without touching
  // the other.
  QvsAppendItemCopies<CQVSListViewItemColumnInfo>(m_cells, &target->m_cells);
}

namespace {

// Walks the cells in list order and compares the member that `field` points to, ignoring case.
// With cells for "Name", "Size" and "size", a search for "SIZE" returns the second. The cast
// relies on the list holding nothing but cell infos.
template <class Field>
CQVSListViewItemColumnInfo* FindCell(const CQVList2& cells, const wchar_t* text, Field field) {
  // wcscasecmp needs two valid strings, so a null text ends the search here.
  if (text == nullptr) return nullptr;
  for (CQVListNode* node = cells.GetHead(); node != nullptr; node = node->GetNext()) {
    auto* cell = static_cast<CQVSListViewItemColumnInfo*>(node);
    if (wcscasecmp((cell->*field).GetString(), text) == 0) return cell;
  }
  return nullptr;
}

}  // namespace

// The cell returned still belongs to this item: the caller may change it but must not delete it,
// nor use it after the item is gone.
CQVSListViewItemColumnInfo* CQVSListViewItemInfo::FindColumnById(const wchar_t* id) const {
  return FindCell(m_cells, id, &CQVSListViewItemColumnInfo::m_strId);
}

CQVSListViewItemColumnInfo* CQVSListViewItemInfo::FindColumnByColumnName(const wchar_t* column) const {
  return FindCell(m_cells, column, &CQVSListViewItemColumnInfo::m_strColumn);
}
