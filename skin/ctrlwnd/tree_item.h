// CQVSTreeCtrlItem: one item of the engine's tree window. The item is a copy
// of an item template of the tree's skin; it holds its node of the tree's
// item tree (the handle hosts see), the tree-view state bits, the host's item
// data and its "content" child, which the tree moves right by one indent step
// per level.
#pragma once

#include "skin/ctrlwnd/ctrl_item.h"
#include "skin/toolkit/qv_tree.h"

class CQVSTreeCtrl;

// Size flags of a tree item.
constexpr DWORD QVS_TIF_OWNHEIGHT = 0x1;  // the template (or a host) gave the item its own height

class CQVSTreeCtrlItem : public CQVSCtrlItem {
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
  BOOL SetMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  QVTREENODE* GetNode() const { return m_pNode; }
  void SetNode(QVTREENODE* node) { m_pNode = node; }
  DWORD GetSizeFlags() const { return m_dwSizeFlags; }
  void SetSizeFlags(DWORD flags) { m_dwSizeFlags = flags; }
  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD state) { m_dwState = state; }
  LPARAM GetData() const { return m_lData; }
  void SetData(LPARAM data) { m_lData = data; }
  // The "content" child, looked up once.
  CQVSDrawElementInst* GetContent();
  // The item's id: its element's name.
  const wchar_t* GetId() const;

 private:
  CQVSTreeCtrl* Tree() const;

  QVTREENODE* m_pNode = nullptr;
  DWORD m_dwSizeFlags = QVS_TIF_OWNHEIGHT;
  DWORD m_dwState = 0;
  LPARAM m_lData = 0;
  CQVSDrawElementInst* m_pContent = nullptr;
  bool m_bContentLooked = false;
};
