// CQVSHeaderCtrlItem: one item (column) of the engine's header control. The
// item is a copy of an item template of the header's skin; its link in the
// header's item list is the handle the header's records carry. The item
// keeps its creation order, its format word and its minimum width (a width
// drag never makes it narrower).
#pragma once

#include "skin/windowed/lists/linked_ctrl_item.h"

// Item state bit of a header item.
constexpr DWORD QVS_HIS_SELECTED = 0x1;

class CQVSHeaderCtrlItem : public CQVSLinkedCtrlItem {
 public:
  CQVSHeaderCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                     CQVSCtrlInst* ctrl, CQVSObject* itemSkin, int order);
  // An item freed while still listed (the instance tree went) leaves the header's list first.
  ~CQVSHeaderCtrlItem() override;

  int GetOrder() const { return m_nOrder; }
  DWORD GetFormat() const { return m_dwFormat; }
  int GetMinWidth() const { return m_nMinWidth; }
  void SetMinWidth(int width) { m_nMinWidth = width; }
  // The item's scaled "width" (0 without a definition copy).
  int GetWidth();
  // The item's scaled "left" offset.
  int GetLeftOffset();

 private:
  int m_nOrder;
  DWORD m_dwFormat = 0x4000;
  int m_nMinWidth = 16;
};
