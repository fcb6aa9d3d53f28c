// The list-box item: its text and image children.
#include "skin/windowed/lists/listbox_wnd_item.h"

#include "skin/windowed/lists/item_list_wnd.h"

// Names the children that receive the text and image, and at destruction hands the item to
// ItemFreed so that one still linked can leave its list.
CQVSListBoxItem::CQVSListBoxItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                 CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSLinkedCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin) {
  m_strTextElement.Assign(L"text");
  m_strImageElement.Assign(L"icon");
}

CQVSListBoxItem::~CQVSListBoxItem() { CQVSItemListCtrl::ItemFreed(m_pCtrl, this); }
