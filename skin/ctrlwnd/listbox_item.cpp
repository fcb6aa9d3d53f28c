// The list-box item: its text and image children.
#include "skin/ctrlwnd/listbox_item.h"

#include "skin/ctrlwnd/listbox.h"
#include "skin/instances/ctrl_inst.h"

// Names the item's text and image children and, when an item dies while still linked in a list,
// tells the list box its control belongs to, so the list keeps no link to freed memory.
CQVSListBoxItem::CQVSListBoxItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                 CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin) {
  m_strTextElement.Assign(L"text");
  m_strImageElement.Assign(L"icon");
}

CQVSListBoxItem::~CQVSListBoxItem() {
  // No owner means the list has already unlinked the item.
  if (static_cast<CQVListNode*>(static_cast<CQVSListItemLink*>(this))->GetOwner() == nullptr) return;
  CQVSListBox* list = m_pCtrl != nullptr ? dynamic_cast<CQVSListBox*>(m_pCtrl->GetProxy()) : nullptr;
  if (list != nullptr) list->OnItemFreed(this);
}
