// The tool bars' core: skin set-up and removal, notifications, the tab
// pages of the items, and what the panel asks of a bar (the tab window's
// area, showing and hiding).
#include "skin/windowed/bars/toolbar_core.h"

#include <string>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// Sets a bar up from its skin and takes it down again, for both the windowed and the windowless
// base. Set-up turns the skin info into mode flags, finds the arrow parts, makes the item
// container, then adds the items and selects one, in that order. Items are reached through tree
// nodes whose data points to them, and teardown breaks those links before the instances go. The
// remaining methods fill notification records and deal with the selected tab's page and the mouse
// entering or leaving.
template <class Base>
CQVSToolbarInfo* CQVSToolbarCore<Base>::GetToolbarInfo() {
  return dynamic_cast<CQVSToolbarInfo*>(GetSkinCtrl());
}

// The proxy's copy supplies the object id for finding the original in the set. The copy itself is
// the fallback when there is no set or the lookup gives no tool bar info; null is returned when
// neither is one.
template <class Base>
CQVSToolbarInfo* CQVSToolbarCore<Base>::GetSkinInfoSource() {
  CQVSCtrl* copy = GetSkinCtrl();
  if (copy == nullptr) return nullptr;
  auto* source =
      m_pSet != nullptr ? dynamic_cast<CQVSToolbarInfo*>(m_pSet->FindObject(copy->GetObjId())) : nullptr;
  return source != nullptr ? source : dynamic_cast<CQVSToolbarInfo*>(copy);
}

template <class Base>
CQVSTBCtrlItem* CQVSToolbarCore<Base>::ItemOfNode(QVTREENODE* node) const {
  return m_tree.LinkedItem<CQVSTBCtrlItem>(node);
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::NotifyItems(int code, UINT action, QVTREENODE* first, QVTREENODE* second,
                                           const POINT* point) {
  QVSNMTOOLBAR record{};
  record.action = action;
  auto fill = [this](QVTREENODE* node, QVSTBNMITEM* out) {
    out->mask = QVS_ITEMNM_MASK;
    if (node == nullptr) return;
    // A removed selection is recognised by comparing its address only, and the handle saved for it
    // is reported. The IsLive test below keeps node->data from being read through a dead node; id,
    // state and data then stay zero from the record's initialisation.
    out->hItem = node == m_pGoneNode ? m_hGoneHandle : m_tree.HandleOf(node);
    // The item may already have left its node (a removal): the node still names it.
    auto* item = m_tree.IsLive(node) ? static_cast<CQVSTBCtrlItem*>(node->data) : nullptr;
    if (item == nullptr) return;
    out->pszId = item->GetName();
    out->state = item->GetState();
    out->dwData = item->GetData();
  };
  fill(first, &record.itemOld);
  fill(second, &record.itemNew);
  if (point != nullptr) record.ptDrag = *point;
  return SendNotify(code, &record.hdr);
}

template <class Base>
void CQVSToolbarCore<Base>::OnInitSkin() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::OnInitSkin", __LINE__,
                 L"CQVSToolbarCtrl::OnInitSkin\n");
  Base::OnInitSkin();
  CQVSToolbarInfo* info = GetToolbarInfo();
  if (info == nullptr || m_pInstance == nullptr) return;
  if (info->m_bTabMode) m_dwMode |= QVS_TBM_TAB;
  if (info->m_nOrient == 1)
    m_dwMode |= QVS_TBM_VERT;
  else
    m_dwMode &= ~QVS_TBM_VERT;
  // The arrow flags are derived afresh, since m_dwMode outlives a skin and leftovers of an earlier
  // style would mix with the new one.
  m_dwMode &=
      ~(QVS_TBM_MENU | QVS_TBM_SPLIT | QVS_TBM_START | QVS_TBM_END | QVS_TBM_AUTOHIDE | QVS_TBM_FLOAT);
  // Style 0 gives 0x01 | 0x08 = 0x09 and the default gives 0x02 | 0x80 = 0x82. If the skin writes
  // autohidearrow as false, the step after the switch reduces 0x82 to 0x02.
  switch (info->m_nArrowStyle) {
    case 0: m_dwMode |= QVS_TBM_MENU | QVS_TBM_END; break;
    case 2:
    case 3: m_dwMode |= QVS_TBM_START; break;
    case 4:
    case 5: m_dwMode |= QVS_TBM_END; break;
    default: m_dwMode |= QVS_TBM_SPLIT | QVS_TBM_AUTOHIDE; break;
  }
  if (info->m_bFloatArrow) m_dwMode |= QVS_TBM_FLOAT;
  // "autohidearrow" written in the skin decides for every style.
  if (info->m_ullToolbarBits & QvsToolbarProp::m_bAutoHideArrow) {
    if (info->m_bAutoHideArrow)
      m_dwMode |= QVS_TBM_AUTOHIDE;
    else
      m_dwMode &= ~QVS_TBM_AUTOHIDE;
  }
  const BOOL vert = IsVert();
  m_pFirstArrowPart = m_pInstance->FindInstanceByPart(vert ? L"uparrow" : L"leftarrow");
  m_pSecondArrowPart = m_pInstance->FindInstanceByPart(vert ? L"downarrow" : L"rightarrow");
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::OnInitSkin", __LINE__,
                 L"(%s,%08x)find leftpart=%p,rightpart=%p\n", GetPxyName().GetString(),
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_hWnd)),
                 static_cast<void*>(m_pFirstArrowPart), static_cast<void*>(m_pSecondArrowPart));
  // Only the length along the bar is taken from the part. A missing or non-positive value keeps
  // the current one, which starts as g_nQvsVScrollWidth.
  if (CQVSDrawElement* part = m_pFirstArrowPart ? m_pFirstArrowPart->GetDefinition() : nullptr) {
    int length = 0;
    if (!vert && part->GetFixedWidth(&length) && length > 0) m_nArrowWidth = length;
    if (vert && part->GetFixedHeight(&length) && length > 0) m_nArrowHeight = length;
  }
  // The tab area shows one page at a time, so single selection is set before the items are created
  // and one of them is selected.
  if (IsTabMode()) info->m_bSingleSelection = 1;
  CreateItemContainer();
  CreateSkinItems();
}

template <class Base>
void CQVSToolbarCore<Base>::CreateItemContainer() {
  CQVSToolbarInfo* info = GetToolbarInfo();
  // An existing container is kept, so a repeated call does not add a second one.
  if (info == nullptr || m_pInstance == nullptr || m_pContentInst != nullptr) return;
  const BOOL vert = IsVert();
  CQVSDrawElementLineLearLayout def(0, m_pSet);
  def.SetIdText(L"tblayout");
  def.SetNameText(L"tblayout");
  def.PutPropText(L"layout", vert ? L"verttb" : L"horzlr", L"API", nullptr);
  def.PutPropText(L"multiline", L"false", L"API", nullptr);
  def.PutPropText(vert ? L"autoheight" : L"autowidth", L"true", L"API", nullptr);
  def.PutPropText(L"left", L"0", L"API", nullptr);
  def.PutPropText(L"top", L"0", L"API", nullptr);
  // The spacing is screen-scaled already.
  def.m_nSpace = info->m_itemSpace.m_scaled;
  // The spacing is written straight to the field, not through PutPropText, so its bit has to be
  // set by hand.
  def.m_ullLayoutBits |= QvsLinearLayoutProp::m_nSpace;
  std::unique_ptr<CQVSDrawElementInst> made = QvsCreateInstance(&def, GetSkinCtrl(), m_pInstance, nullptr);
  if (made == nullptr) return;
  // Ownership passes to the instance tree. The bar keeps only a plain pointer, which OnPxyUnskin
  // clears before the base teardown.
  SetContentInstance(m_pInstance->AddChildInstance(std::move(made), nullptr, TRUE));
}

template <class Base>
void CQVSToolbarCore<Base>::CreateSkinItems() {
  CQVSToolbarInfo* info = GetToolbarInfo();
  if (info == nullptr) return;
  QVTREENODE* select = nullptr;
  for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext()) {
    const auto* itemInfo = static_cast<const CQVSToolbarItemInfo*>(n);
    CQVSTBCtrlItem* item = AddItem(*itemInfo, nullptr, QVTREE_LAST);
    // Selection waits until the whole list is added, and the last flagged item wins: with A and C
    // flagged among A, B and C, only C is selected.
    if (item != nullptr && (itemInfo->m_ullBits & QvsToolbarItemProp::m_bSelect) && itemInfo->m_bSelect)
      select = item->GetNode();
  }
  if (select != nullptr && ItemOfNode(select) != nullptr) SelectItem(select, 0);
}

template <class Base>
int CQVSToolbarCore<Base>::OnPxyUnskin(BOOL unskinChildren) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::OnPxyUnskin", __LINE__, L"IN\n");
  // The items are deleted while the container and the skin instances still exist, so this comes
  // before the pointers are cleared and the base removes the skin.
  DeleteAllItems();
  m_pFirstArrowPart = m_pSecondArrowPart = nullptr;
  SetContentInstance(nullptr);
  return Base::OnPxyUnskin(unskinChildren);
}

template <class Base>
void CQVSToolbarCore<Base>::ForgetItems() {
  // The instances go with the instance tree: the items leave their nodes
  // first, so that none of them removes itself from the tree again.
  for (QVTREENODE* node = m_tree.GetRootNode()->firstChild; node != nullptr;) {
    if (auto* item = static_cast<CQVSTBCtrlItem*>(node->data)) item->SetNode(nullptr);
    if (node->firstChild != nullptr) {
      node = node->firstChild;
      continue;
    }
    while (node != nullptr && node->next == nullptr) node = m_tree.GetParent(node);
    if (node != nullptr) node = node->next;
  }
  // These point at nodes that the next call removes, so they are cleared first. On an already
  // emptied tree the loop above does nothing, which lets the destructor run this again after
  // FreeSkinInst.
  m_pFirstVisible = m_pLastVisible = m_pSelected = m_pLeftPressed = m_pRightPressed = m_pLastLeftPress =
      nullptr;
  m_tree.DeleteItem(QVTREE_ROOT);
}

template <class Base>
int CQVSToolbarCore<Base>::FreeSkinInst() {
  ForgetItems();
  m_pFirstArrowPart = m_pSecondArrowPart = nullptr;
  return Base::FreeSkinInst();
}

template <class Base>
BOOL CQVSToolbarCore<Base>::TabWindowCovers(RECT* rect, bool emptyIconElement) {
  CQVSTBCtrlItem* item = ItemOfNode(m_pSelected);
  if (rect == nullptr || item == nullptr || !IsTabMode()) return FALSE;
  HWND tab = item->GetTabWindow();
  CQVSDrawElementToolbarItem* tmpl = item->GetItemTemplate();
  // On each FALSE path the caller's rectangle is left unwritten, so it may be used only after
  // TRUE.
  if (tab == nullptr || tmpl == nullptr || IsRectEmpty(&m_rcTabArea)) return FALSE;
  if (emptyIconElement && !tmpl->m_strIconElement.IsEmpty()) return FALSE;
  *rect = m_rcTabArea;
  return TRUE;
}

template <class Base>
void CQVSToolbarCore<Base>::ShowSelectedTab(BOOL show) {
  if (!IsTabMode()) return;
  // CalcTabArea does not show the page while the window is hidden; here the page follows the
  // visibility the caller passes, with no new area given.
  if (CQVSTBCtrlItem* item = ItemOfNode(m_pSelected)) item->ShowTabElement(show, nullptr);
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::OnPxyMouseHover() {
  m_bMouseOver = 1;
  // Floating arrows depend on the mouse being over the bar, so only that mode needs an update here
  // and on leaving.
  if (m_dwMode & QVS_TBM_FLOAT) QueueUpdate(nullptr, TRUE, TRUE);
  return Base::OnPxyMouseHover();
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::OnPxyMouseLeave() {
  m_bMouseOver = 0;
  if (m_dwMode & QVS_TBM_FLOAT) QueueUpdate(nullptr, TRUE, TRUE);
  return Base::OnPxyMouseLeave();
}

// This has to stay below the definitions: an explicit instantiation creates only the members
// defined before it.
QVS_TOOLBAR_CORE_INSTANCES
