// A menu entry definition, of the menu control skin and of menu resources;
// an entry owns its sub-menu entries.
#pragma once

#include <memory>

#include "skin/ctrlskins/command_item.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_string.h"

// Menu item "type" values.
enum QvsMenuItemType : int { QVS_MI_STRING = 0, QVS_MI_CHECK = 1, QVS_MI_SUBMENU = 2, QVS_MI_SEPARATOR = 3 };

class CQVSMenuItemInfo : public CQVListNode, public QvsCommandItemFields {
 public:
  CQVSMenuItemInfo() = default;
  // A deep copy without document position.
  CQVSMenuItemInfo(const CQVSMenuItemInfo& other) : CQVListNode() { other.CopyTo(this); }
  ~CQVSMenuItemInfo() override;

  // Every member but the document position; the target's sub-items are
  // replaced by a deep copy of these.
  void CopyTo(CQVSMenuItemInfo* target) const;
  // A new entry with this one's members and sub-items; null without memory.
  std::unique_ptr<CQVSMenuItemInfo> Copy() const;

  DWORD m_dwNodePos = 0;
  int m_nType = QVS_MI_STRING;  // 0x2
  CQVOwnedList2 m_subItems;     // CQVSMenuItemInfo, document order
};
