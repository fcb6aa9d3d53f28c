// The windowless tree's item: its end and its expanded or collapsed look.
#include "skin/windowless/tree_less_item.h"

#include "skin/instances/ctrl_inst.h"
#include "skin/windowless/tree_less.h"

// Ties an item to its tree at two points: its destruction is reported to the tree while a node is
// still attached, and its mouse state carries the expanded or collapsed bit.
CQVSTreeLessElementInst::CQVSTreeLessElementInst(CQVSDrawElement* itemTemplate, CQVSCtrl* controlDefinition,
                                                 CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(itemTemplate, controlDefinition, ctrl, itemSkin) {}

CQVSTreeLessElementInst::~CQVSTreeLessElementInst() {
  if (GetNode() == nullptr) return;
  // A control whose proxy is no windowless tree gives null here, and the report is skipped.
  if (CQVSTreeLess* tree = Tree()) tree->OnItemFreed(this);
}

CQVSTreeLess* CQVSTreeLessElementInst::Tree() const {
  return m_pCtrl != nullptr ? dynamic_cast<CQVSTreeLess*>(m_pCtrl->GetProxy()) : nullptr;
}

BOOL CQVSTreeLessElementInst::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                            const RECT* within) {
  // Both bits are cleared first, so exactly one reaches the base whatever the caller passed in.
  mouseState &= ~(QVS_MS_EXPANDED | QVS_MS_COLLAPSED);
  mouseState |= IsExpanded() ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  return CQVSDrawElementGroupInst::SetMouseState(proxy, mouseState, x, y, update, within);
}
