// The tool bar's selection (with the tab content of tab mode) and the
// expanding and collapsing of items.
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// Moves the selection between tree nodes and opens or closes nodes. SingleSelect turns an id into
// a node for SelectItem, which resets the old item, marks the new one, swaps the tab page in tab
// mode, and only then notifies the host and fires the script event. Expand brackets its state
// change with an expanding and an expanded notification. Handlers may remove items, so nodes are
// looked up again through ItemOfNode before they are used after such a call.
template <class Base>
int CQVSToolbarCore<Base>::SelectItem(QVTREENODE* node, int action) {
  CQVSTBCtrlItem* item = ItemOfNode(node);
  // A null node is valid and clears the selection. A node without an item is refused before
  // anything has changed.
  if (node != nullptr && item == nullptr) return QVS_E_NOTFOUND;
  QVTREENODE* old = m_pSelected;
  CQVSTBCtrlItem* oldItem = ItemOfNode(old);
  const bool changed = node != old;
  if (changed && oldItem != nullptr) {
    if (oldItem->GetState() & TVIS_SELECTED) {
      oldItem->SetProp(L"select", L"false", nullptr, 0);
      oldItem->SetState(0, TVIS_SELECTED);
      CQVSDrawElementToolbarItem* tmpl = oldItem->GetItemTemplate();
      if (tmpl != nullptr && !tmpl->m_strIcon.IsEmpty()) oldItem->SetItemImage(tmpl->m_strIcon.GetString(), nullptr);
    }
  }
  if (changed) {
    // The selection is empty while the old page is being hidden, so code reached from there does
    // not find the old node still selected.
    m_pSelected = nullptr;
    if (IsTabMode() && oldItem != nullptr) oldItem->ShowTabElement(FALSE, nullptr);
  }
  if (item != nullptr) {
    if (!(item->GetState() & TVIS_SELECTED)) {
      item->SetProp(L"select", L"true", nullptr, 0);
      item->SetState(TVIS_SELECTED, 0);
      CQVSDrawElementToolbarItem* tmpl = item->GetItemTemplate();
      if (tmpl != nullptr && !tmpl->m_strSelectIcon.IsEmpty())
        item->SetItemImage(tmpl->m_strSelectIcon.GetString(), nullptr);
    }
    m_pSelected = node;
    if (IsTabMode()) {
      CalcTabArea();
      // The tab-area operation may have run host code: the item is checked again.
      if (ItemOfNode(node) == item) item->ShowTabElement(TRUE, &m_rcTabArea);
    }
  }
  // When the selection is cleared there is no new item, so the area of the old one is updated
  // instead.
  CQVSTBCtrlItem* last = ItemOfNode(node) != nullptr ? ItemOfNode(node) : ItemOfNode(old);
  if (last != nullptr && m_pInstance != nullptr) {
    RECT area = last->GetArea();
    m_pInstance->RequestUpdateRect(&area, TRUE, FALSE);
  }
  PostRedraw();
  // Selecting the same node again may restore its selected state and page, but the host hears
  // nothing.
  if (!changed) return QVS_OK;
  NotifyItems(QVS_TBN_SELCHANGED, static_cast<UINT>(action), old, node, nullptr);
  // Both items are looked up after the notification, since its handler may have deleted them; a
  // missing one is reported with an empty name.
  CQVSTBCtrlItem* oldNow = ItemOfNode(old);
  CQVSTBCtrlItem* newNow = ItemOfNode(node);
  DispFireOnSelectChanged(oldNow != nullptr ? oldNow->GetName() : L"", newNow != nullptr ? newNow->GetName() : L"");
  return QVS_OK;
}

template <class Base>
int CQVSToolbarCore<Base>::SingleSelect(const wchar_t* id, int action, BOOL notify) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::SingleSelect", __LINE__, L"id=%s,action=%d,notify=%d\n",
                 id ? id : L"", action, notify);
  CQVSTBCtrlItem* item = FindItemById(id);
  if (item == nullptr) return QVS_E_NOTFOUND;
  return SelectItem(item->GetNode(), action);
}

template <class Base>
int CQVSToolbarCore<Base>::Expand(QVTREENODE* node, int code) {
  CQVSTBCtrlItem* item = ItemOfNode(node);
  if (item == nullptr) return QVS_E_NOTFOUND;
  // The low byte holds the command and the higher bits its modifiers: TVE_COLLAPSERESET |
  // TVE_COLLAPSE is 0x8001 and gives kind 1. A kind other than collapse or expand toggles the
  // node.
  const int kind = code & 0xFF;
  const bool expanded = (item->GetState() & TVIS_EXPANDED) != 0;
  bool expand;
  if (kind == TVE_COLLAPSE) {
    if (!expanded) return QVS_OK;
    expand = false;
  } else if (kind == TVE_EXPAND) {
    if (expanded) return QVS_OK;
    expand = true;
  } else {
    expand = !expanded;
  }
  if (expand) {
    NotifyItems(QVS_TBN_ITEMEXPANDING, TVE_EXPAND, nullptr, node, nullptr);
    // If the handler removed or replaced the item, the pointer must not be used, so the expansion
    // ends here without an expanded notification.
    if (ItemOfNode(node) != item) return QVS_OK;
    item->SetState(TVIS_EXPANDED | TVIS_EXPANDEDONCE, 0);
    RequestRelayout(node, QVS_TBL_EXPAND);
    NotifyItems(QVS_TBN_ITEMEXPANDED, TVE_EXPAND, nullptr, node, nullptr);
    return QVS_OK;
  }
  // The reset counts only with an explicit collapse. A toggle that closes the node keeps
  // TVIS_EXPANDEDONCE.
  const bool resetOnce = kind == TVE_COLLAPSE && (code & TVE_COLLAPSERESET) != 0;
  const UINT action = resetOnce ? (TVE_COLLAPSERESET | TVE_COLLAPSE) : TVE_COLLAPSE;
  NotifyItems(QVS_TBN_ITEMEXPANDING, action, nullptr, node, nullptr);
  if (ItemOfNode(node) != item) return QVS_OK;
  item->SetState(0, TVIS_EXPANDED | (resetOnce ? TVIS_EXPANDEDONCE : 0));
  // The items under the node are hidden now: a range bound among them is unknown.
  for (QVTREENODE** ref : {&m_pFirstVisible, &m_pLastVisible})
    if (*ref != nullptr && *ref != node && IsUnder(*ref, node)) *ref = nullptr;
  RequestRelayout(node, QVS_TBL_COLLAPSE);
  NotifyItems(QVS_TBN_ITEMEXPANDED, action, nullptr, node, nullptr);
  return QVS_OK;
}

QVS_TOOLBAR_CORE_INSTANCES
