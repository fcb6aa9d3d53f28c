// CQVSTreeCtrlItem: one item of the engine's tree window. The item is a copy
// of an item template of the tree's skin; it holds its node of the tree's
// item tree (the handle hosts see), the tree-view state bits, the host's item
// data and its "content" child, which the tree moves right by one indent step
// per level.
#pragma once

#include "skin/windowed/items/ctrl_item.h"
#include "skin/windowed/trees/tree_core.h"

class CQVSTreeCtrl;

// Size flags of a tree item.
constexpr DWORD QVS_TIF_OWNHEIGHT = 0x1;  // the template (or a host) gave the item its own height

class CQVSTreeCtrlItem : public CQVSCtrlItem, public CQVSTreeItemLink {
 public:
  CQVSTreeCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                   CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  // An item freed while it still has its node (the instance tree goes first)
  // leaves the tree's item tree without being freed again.
  ~CQVSTreeCtrlItem() override;

  // "expand" written from outside toggles the item when it differs from the
  // item's state; "height" marks the item as having its own height.
  void ApplyChange(const QVSINSTCHANGE& change) override;
  // The expanded look (0x1000) with state 0x20, else the collapsed look
  // (0x2000), in place of whatever the caller passed.
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  CQVSDrawElementInst* Instance() override { return this; }
  const wchar_t* GetRecordId() const override { return GetId(); }

  DWORD GetSizeFlags() const { return m_dwSizeFlags; }
  void SetSizeFlags(DWORD flags) { m_dwSizeFlags = flags; }
  // The item's id: its element's name.
  const wchar_t* GetId() const;

 private:
  CQVSTreeCtrl* Tree() const;

  DWORD m_dwSizeFlags = QVS_TIF_OWNHEIGHT;
};
