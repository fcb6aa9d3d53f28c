// The grid item: its own names and image, and its height mark.
#include "skin/ctrlwnd/grid_item.h"

#include <cwchar>

#include "skin/ctrlwnd/grid_ctrl.h"
#include "skin/instances/ctrl_inst.h"

// Keeps the names of the elements that show an item's text and image, and tells the grid when an
// item dies while still listed.
CQVSGridCtrlItem::CQVSGridCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin) {
  m_strGridTextElement.Assign(L"text");
  m_strGridImageElement.Assign(L"icon");
}

CQVSGridCtrlItem::~CQVSGridCtrlItem() {
  // No owner means the item was unlinked first, so there is nobody to tell.
  if (static_cast<CQVListNode*>(static_cast<CQVSListItemLink*>(this))->GetOwner() == nullptr) return;
  CQVSGridCtrl* grid = m_pCtrl != nullptr ? dynamic_cast<CQVSGridCtrl*>(m_pCtrl->GetProxy()) : nullptr;
  if (grid != nullptr) grid->OnItemFreed(this);
}

void CQVSGridCtrlItem::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSCtrlItem::ApplyChange(change);
  // A height set later counts as the item's own, like a template's height in InsertItem.
  if (change.name != nullptr && wcscasecmp(change.name, L"height") == 0)
    SetLayoutFlags(GetLayoutFlags() | QVS_LIF_OWNHEIGHT);
}

int CQVSGridCtrlItem::SetGridImage(const wchar_t* source, const wchar_t* element) {
  m_strGridImage.Assign(source != nullptr ? source : L"");
  // Null or empty keeps the earlier name, at first "icon".
  if (element != nullptr && *element != L'\0') m_strGridImageElement.Assign(element);
  return SetItemImage(source, m_strGridImageElement.GetString());
}
