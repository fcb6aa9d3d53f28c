// The list box's own part of the layout: its items' least widths, its
// content width and the item height LB_SETITEMHEIGHT gives. The pass itself,
// the visible range and scrolling are the shared item_list_wnd_layout.cpp.
#include <string>

#include "skin/ctrlskins/listbox_skin.h"
#include "skin/model/skin_values.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"

int CQVSListBox::ItemMinWidth(CQVSListItemLink* item) {
  return static_cast<CQVSListBoxItem*>(item)->GetMinWidth();
}

void CQVSListBox::CalcContentSize() {
  CQVSItemListCtrl::CalcContentSize();
  m_szContentInst.cx = 0;
}

void CQVSListBox::PutItemHeight(int height) {
  // The change takes the road of a written "itemheight".
  CQVSListBoxInfoData* info = ListInfo();
  if (info == nullptr) return;
  QvsParseSize(&info->m_itemHeight, std::to_wstring(height).c_str(), true);
  info->m_ullListBoxBits |= QvsListBoxProp::m_itemHeight;
  OnPxyInstPropChanged(L"itemheight");
}
