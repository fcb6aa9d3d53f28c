// The grid item: its own names and image, and its height mark.
#include "skin/windowed/lists/grid_wnd_item.h"

#include <cwchar>

#include "skin/windowed/lists/item_list_wnd.h"

// Builds a grid tile whose own element names start as "text" and "icon", marks its height as its
// own once a "height" change is applied, and passes image sources to the shared item code.
CQVSGridCtrlItem::CQVSGridCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSLinkedCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin) {
  m_strGridTextElement.Assign(L"text");
  m_strGridImageElement.Assign(L"icon");
}

CQVSGridCtrlItem::~CQVSGridCtrlItem() { CQVSItemListCtrl::ItemFreed(m_pCtrl, this); }

void CQVSGridCtrlItem::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSCtrlItem::ApplyChange(change);
  // The name is matched without regard to case, and the other layout flags are kept.
  if (change.name != nullptr && wcscasecmp(change.name, L"height") == 0)
    SetLayoutFlags(GetLayoutFlags() | QVS_LIF_OWNHEIGHT);
}

int CQVSGridCtrlItem::SetGridImage(const wchar_t* source, const wchar_t* element) {
  m_strGridImage.Assign(source != nullptr ? source : L"");
  // A null or empty name keeps the one in use.
  if (element != nullptr && *element != L'\0') m_strGridImageElement.Assign(element);
  return SetItemImage(source, m_strGridImageElement.GetString());
}
