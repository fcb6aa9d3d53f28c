// The tree item: its node, state, data and "content" child, the properties
// written from outside and its drawing state.
#include "skin/windowed/trees/tree_wnd_item.h"

#include <cwchar>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/windowed/trees/tree_wnd.h"

// Ties one tree item to the control that owns it: an outside property write arrives in
// ApplyChange, which marks an own height or passes a differing expand request to the control,
// while the destructor reports an item that still has its node, both through Tree(), which can
// return null and is tested each time.
CQVSTreeCtrlItem::CQVSTreeCtrlItem(const wchar_t* name, CQVSDrawElement* itemTemplate,
                                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin) {
  m_strImageElement.Assign(L"content/icon");
}

CQVSTreeCtrlItem::~CQVSTreeCtrlItem() {
  if (GetNode() == nullptr) return;
  if (CQVSTreeCtrl* tree = Tree()) tree->OnItemFreed(this);
}

CQVSTreeCtrl* CQVSTreeCtrlItem::Tree() const {
  return m_pCtrl != nullptr ? dynamic_cast<CQVSTreeCtrl*>(m_pCtrl->GetProxy()) : nullptr;
}

const wchar_t* CQVSTreeCtrlItem::GetId() const { return GetName(); }

namespace {

bool IsTrue(const wchar_t* value) {
  return value != nullptr &&
         (wcscasecmp(value, L"true") == 0 || wcscmp(value, L"1") == 0 || wcscasecmp(value, L"yes") == 0);
}

}  // namespace

void CQVSTreeCtrlItem::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSCtrlItem::ApplyChange(change);
  if (change.name == nullptr) return;
  if (wcscasecmp(change.name, L"height") == 0) {
    // From here on LayoutNode no longer overwrites this item's scaled height with the tree's
    // common ItemHeight().
    m_dwSizeFlags |= QVS_TIF_OWNHEIGHT;
  } else if (wcscasecmp(change.name, L"expand") == 0 && GetNode() != nullptr) {
    // Text other than true, yes or 1, null included, reads as a request to collapse.
    const BOOL expand = IsTrue(change.value);
    const BOOL expanded = IsExpanded();
    if (expand != expanded) {
      if (CQVSTreeCtrl* tree = Tree()) tree->OnItemExpandWritten(this, expand);
    }
  }
}

BOOL CQVSTreeCtrlItem::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                     const RECT* within) {
  // Both look bits go first, so exactly one is set afterwards, even for the 0 that RealizeItem
  // passes.
  mouseState &= ~(QVS_MS_EXPANDED | QVS_MS_COLLAPSED);
  mouseState |= IsExpanded() ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  return CQVSCtrlItem::SetMouseState(proxy, mouseState, x, y, update, within);
}
