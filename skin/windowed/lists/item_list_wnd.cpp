// The shared item-list window: construction, the skin it starts and ends
// with, reading items by index, id and text, and the records it sends. The
// items are in item_list_wnd_items.cpp, the LB_* messages in
// item_list_wnd_messages.cpp, the layout and visible range in
// item_list_wnd_layout.cpp, the mouse, keys and drags in
// item_list_wnd_input.cpp; the item list itself is item_list_core.cpp.
#include "skin/windowed/lists/item_list_wnd.h"

#include <cwchar>

#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/list_records.h"

CQVSItemListCtrl::CQVSItemListCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren,
                                   const QVSItemListLogNames& logNames)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_list(m_items), m_logNames(logNames) {}

CQVSItemListCtrl::~CQVSItemListCtrl() {
  // The items go with the instance tree; none may call back into a half-gone list.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
}

void CQVSItemListCtrl::ItemFreed(CQVSCtrlInst* ctrl, CQVSListItemLink* item) {
  if (static_cast<CQVListNode*>(item)->GetOwner() == nullptr) return;
  auto* list = ctrl != nullptr ? dynamic_cast<CQVSItemListCtrl*>(ctrl->GetProxy()) : nullptr;
  if (list != nullptr) list->OnItemFreed(item);
}

// --- the skin ---

void CQVSItemListCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  m_pContainer = MakeContainer();
  if (m_pContainer == nullptr) return;
  SetContentInstance(m_pContainer);
  InsertDeclaredItems();
}

int CQVSItemListCtrl::FreeSkinInst() {
  // The container and the items go with the instance tree.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) UnlinkItem(item);
  m_pContainer = nullptr;
  const int result = CQVSCtrlBase::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}

void CQVSItemListCtrl::OnPxyInstPropChanged(const wchar_t* property) {
  if (property != nullptr && wcscasecmp(property, L"itemheight") == 0)
    RequestItemRelayout(nullptr, QVS_LRL_SORT);
  CQVSCtrlBase::OnPxyInstPropChanged(property);
}

// --- reading items ---

CQVSDrawElementInst* CQVSItemListCtrl::FindItemById(const wchar_t* id) {
  CQVSDrawElementInst* found = nullptr;
  if (id != nullptr) {
    if (m_pContainer != nullptr)
      found = m_pContainer->FindChild(id);
    else if (m_pInstance != nullptr)
      found = m_pInstance->FindInstance(id);
  }
  if (dynamic_cast<CQVSDrawElementGroupInst*>(found) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.findItemById, __LINE__, L"cannot find item:id=%s\n",
                   id != nullptr ? id : L"");
    return nullptr;
  }
  return found;
}

CQVSDrawElementInst* CQVSItemListCtrl::GetItemByText(const wchar_t* text) {
  CQVSListItemLink* item = m_list.FindByText(text);
  return item != nullptr ? item->Instance() : nullptr;
}

DWORD_PTR CQVSItemListCtrl::GetItemDataAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  return item != nullptr ? item->GetData() : 0;
}

int CQVSItemListCtrl::SetItemDataAt(int index, DWORD_PTR data) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  if (item == nullptr) return QVS_E_NOTFOUND;
  item->SetData(data);
  return QVS_OK;
}

int CQVSItemListCtrl::GetItemHeightAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  return item != nullptr ? item->Area().bottom - item->Area().top : 0;
}

int CQVSItemListCtrl::GetItemIndex(QVSLISTITEM item) { return m_list.IndexOf(m_list.ItemOf(item)); }

// --- records ---

LRESULT CQVSItemListCtrl::Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second,
                                 UINT mask, const POINT* point) {
  tagQVSNMLIST record{};
  record.action = action;
  mask = RecordMask(mask);
  m_list.FillItem(&record.itemOld, first, mask);
  m_list.FillItem(&record.itemNew, second, mask);
  if (point != nullptr) record.pt = *point;
  return SendNotify(code, &record.hdr);
}
