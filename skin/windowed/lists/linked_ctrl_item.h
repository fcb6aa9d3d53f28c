// CQVSLinkedCtrlItem: an item of a list-like control window (list box, list
// control, header, grid): a copy of one of the control's item templates
// whose link in the control's item list is the handle hosts hold. Its
// records are kept under its name and its texts go to its text element.
#pragma once

#include "skin/windowed/items/ctrl_item.h"
#include "skin/windowed/lists/item_list_core.h"

class CQVSLinkedCtrlItem : public CQVSCtrlItem, public CQVSListItemLink {
 public:
  using CQVSCtrlItem::CQVSCtrlItem;

  CQVSDrawElementGroupInst* Instance() override { return this; }
  const wchar_t* GetRecordId() const override { return GetName(); }
  const wchar_t* TextElement() const override {
    return m_strTextElement.IsEmpty() ? nullptr : m_strTextElement.GetString();
  }
};
