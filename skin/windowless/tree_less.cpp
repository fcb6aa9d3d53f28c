// The windowless tree: construction and destruction, the skin values it
// reads, and the items' end with the instance tree. Items are in
// tree_less_items.cpp, the layout, visible range and scrolling in
// tree_less_layout.cpp and the mouse in tree_less_mouse.cpp.
#include "skin/windowless/tree_less.h"

#include "skin/ctrlskins/tree_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/windowless/tree_less_item.h"

namespace {

// The windowless tree's part of the shared item model.
constexpr QvsTreeRules kTreeLessRules{QVS_TREELESS_ITEMMASK, true, false, true, false};

}  // namespace

CQVSTreeLess::CQVSTreeLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWndless(set, host, pxyId, id, parent), CQVSTreeItems(kTreeLessRules) {
  // Dirty areas widen to full-width bands of the control.
  m_nDrawMode = 2;
  m_nLayoutMode = 2;
}

CQVSTreeLess::~CQVSTreeLess() {
  // Every item still there is deleted and told (-409); no layout follows.
  m_bUnskinning = true;
  DeleteAllItems();
  UnlinkItems();
}

std::unique_ptr<CQVSWndless> CQVSTreeLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                      CQVSWndPxy* parent) {
  return std::make_unique<CQVSTreeLess>(set, host, pxyId, id, parent);
}

int CQVSTreeLess::ItemHeight() { return QvsTreeItemHeight(GetSkinCtrl()); }

int CQVSTreeLess::Indent() { return QvsTreeIndent(GetSkinCtrl()); }

bool CQVSTreeLess::ClickExpands() { return QvsTreeClickExpands(GetSkinCtrl()); }

CQVSTreeLessElementInst* CQVSTreeLess::ItemOf(QVTREENODE* node) const {
  return static_cast<CQVSTreeLessElementInst*>(LinkOf(node));
}

int CQVSTreeLess::FreeSkinInst() {
  // The items go with the instance tree.
  m_bUnskinning = true;
  UnlinkItems();
  const int result = CQVSWndless::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}
