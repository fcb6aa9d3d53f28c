// CQVSListBoxItem: one item of the engine's list box. The item is a copy of
// an item template of the list box's skin whose "text" and "icon" children
// show its text and image; its link in the list box's item list is the
// handle hosts hold.
#pragma once

#include "skin/windowed/lists/linked_ctrl_item.h"

class CQVSListBoxItem : public CQVSLinkedCtrlItem {
 public:
  CQVSListBoxItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                  CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  // An item freed while still in its list box's list (the instance tree or
  // a host removed its element) leaves the list first.
  ~CQVSListBoxItem() override;

  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int width) { m_nMinWidth = width; }

 private:
  int m_nMinWidth = 0;
};
