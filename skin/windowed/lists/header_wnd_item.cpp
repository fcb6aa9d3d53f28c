// The header item: its order, format and width.
#include "skin/windowed/lists/header_wnd_item.h"

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/windowed/lists/header_wnd.h"

// Builds one header column from an item template, reads its scaled width and left offset from its
// definition, and on destruction reports itself to the header that still lists it.
CQVSHeaderCtrlItem::CQVSHeaderCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                       CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin,
                                       int order)
    : CQVSLinkedCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin), m_nOrder(order) {
  // Clears the link's own-height default, so neither dimension counts as the item's own.
  SetLayoutFlags(0);
}

CQVSHeaderCtrlItem::~CQVSHeaderCtrlItem() {
  // Without an owner the link has already left its list, so the header is not called back.
  if (static_cast<CQVListNode*>(static_cast<CQVSListItemLink*>(this))->GetOwner() == nullptr) return;
  auto* header = m_pCtrl != nullptr ? dynamic_cast<CQVSHeaderCtrl*>(m_pCtrl->GetProxy()) : nullptr;
  if (header != nullptr) header->OnItemFreed(this);
}

int CQVSHeaderCtrlItem::GetWidth() {
  CQVSDrawElement* def = GetDefinition();
  return def != nullptr ? def->m_width.m_scaled : 0;
}

int CQVSHeaderCtrlItem::GetLeftOffset() {
  CQVSDrawElement* def = GetDefinition();
  return def != nullptr ? def->m_left.m_scaled : 0;
}
