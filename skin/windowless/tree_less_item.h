// CQVSTreeLessElementInst: one item of the windowless tree, a group instance
// built from an item template. It holds its node of the tree's item tree
// (the handle hosts see), the tree-view state bits, the host's item data and
// its "content" part, which the tree moves right by one indent per level.
#pragma once

#include "skin/instances/element_instance.h"
#include "skin/windowed/trees/tree_core.h"

class CQVSTreeLess;

class CQVSTreeLessElementInst : public CQVSDrawElementGroupInst, public CQVSTreeItemLink {
 public:
  CQVSTreeLessElementInst(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl,
                          CQVSObject* itemSkin);
  // An item freed while it still has its node leaves the tree's item tree
  // without being freed again.
  ~CQVSTreeLessElementInst() override;

  // The expanded look (0x1000) with state 0x20, else the collapsed look (0x2000).
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  CQVSDrawElementInst* Instance() override { return this; }

 private:
  CQVSTreeLess* Tree() const;
};
