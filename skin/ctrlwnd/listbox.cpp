// The list-box window: construction, its window class, the skin it starts
// and ends with, reading items by handle, index, id and text, and the
// records it sends. Items are in listbox_items.cpp, the LB_* messages in
// listbox_messages.cpp, the layout and visible range in listbox_layout.cpp,
// the mouse, keys and drags in listbox_input.cpp and sorting in
// listbox_sort.cpp; the item list itself is the shared item_list_core.cpp.
#include "skin/ctrlwnd/listbox.h"

#include <algorithm>
#include <cwchar>

#include "skin/controls/listbox_skin.h"
#include "skin/ctrlwnd/ctrl_kinds.h"
#include "skin/ctrlwnd/listbox_item.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/toolkit/skin_log.h"

// Builds and tears down the list box's content, looks items up and fills the records sent to the
// host. OnInitSkin makes one vertical container, a realtime layout in scroll mode 2 and a "layout"
// group otherwise, then inserts the items the skin describes. Handles, indexes and texts are
// resolved through m_list, ids through the container's elements, so an element found by id still
// has to be checked against the list. Teardown empties the list before the container pointer is
// dropped, and m_bUnskinning marks the phases in which the instance tree frees the elements.
CQVSListBox::CQVSListBox(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_list(m_items) {}

CQVSListBox::~CQVSListBox() {
  // The items go with the instance tree; none may call back into a half-gone list.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
}

ATOM CQVSListBox::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_LISTBOX", L"CQVSListBox::RegisterClassW",
                              L"register listbox class window failed=%d\n");
}

CQVSWndPxy* CQVSListBox::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new CQVSListBox(set, hwnd, skinChildren);
}

// --- the skin ---

CQVSListBoxInfoData* CQVSListBox::ListInfo() { return dynamic_cast<CQVSListBoxInfoData*>(GetSkinCtrl()); }

int CQVSListBox::ItemHeight() {
  CQVSListBoxInfoData* info = ListInfo();
  return info != nullptr ? info->m_itemHeight.m_scaled : 32;
}

void CQVSListBox::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // With a container already there only the base part runs again, so the skin's items are not
  // inserted twice.
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  auto* def = new CQVSDrawElementLineLearLayout(0, GetSkinSet());
  def->SetIdText(L"layout");
  def->SetNameText(L"layout");
  def->PutPropText(L"layout", L"verttb", L"API", nullptr);
  def->PutPropText(L"space", L"0", L"API", nullptr);
  def->PutPropText(L"left", L"0", L"API", nullptr);
  def->PutPropText(L"top", L"0", L"API", nullptr);
  if (GetScrollMode() == 2) {
    def->PutPropText(L"multiline", L"false", L"API", nullptr);
    def->PutPropText(L"disparea", L"client", L"API", nullptr);
    def->PutPropText(L"width", L"0", L"API", nullptr);
    def->PutPropText(L"height", L"0", L"API", nullptr);
    // The layout takes a copy of the definition and deletes this one with itself.
    auto* layout = new CQVSCtrlRealtimeLayout(def, GetSkinCtrl(), m_pInstance, def);
    m_pInstance->AddChildInstance(layout, nullptr, TRUE);
    m_pContainer = layout;
  } else {
    def->PutPropText(L"right", L"default:right,0", L"API", nullptr);
    def->PutPropText(L"autoheight", L"true", L"API", nullptr);
    // A derived list can add properties only here, before the instance is made; the realtime
    // layout above does not pass through this hook.
    PrepareItemLayout(def);
    const int result = m_pInstance->CreateInstance(def, L"layout", nullptr, nullptr, &m_pContainer);
    // In this branch the definition is only a temporary and is deleted whether or not the instance
    // was made; in mode 2 the layout owns it.
    delete def;
    // On failure no content instance is set and no items are inserted.
    if (result != QVS_OK) return;
  }
  SetContentInstance(m_pContainer);
  // Runs after the container is in place, since items are attached to it. Adding each at the tail
  // keeps the skin's order.
  if (CQVSListBoxInfoData* info = ListInfo()) {
    for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
      InsertItem(static_cast<const CQVSListViewItemInfo*>(n), QVLIST_TAIL);
  }
}

int CQVSListBox::OnPxyUnskin(BOOL unskinChildren) {
  // The items are deleted while the container still exists; then the content instance is cleared,
  // and only then does the base class unskin.
  DeleteAllItems();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  return CQVSCtrlBase::OnPxyUnskin(unskinChildren);
}

int CQVSListBox::FreeSkinInst() {
  // The container and the items go with the instance tree.
  m_bUnskinning = true;
  while (CQVSListItemLink* item = m_list.Head()) m_list.Unlink(item);
  m_pContainer = nullptr;
  const int result = CQVSCtrlBase::FreeSkinInst();
  m_bUnskinning = false;
  return result;
}

void CQVSListBox::OnPxyInstPropChanged(const wchar_t* property) {
  // A new item height affects the whole list, so the relayout names no single item.
  if (property != nullptr && wcscasecmp(property, L"itemheight") == 0) RequestItemRelayout(nullptr, QVS_LRL_SORT);
  CQVSCtrlBase::OnPxyInstPropChanged(property);
}

// --- reading items ---

CQVSListBoxItem* CQVSListBox::ItemOf(QVSLISTITEM handle) const {
  // The cast relies on m_list holding nothing but CQVSListBoxItem links.
  return static_cast<CQVSListBoxItem*>(m_list.ItemOf(handle));
}

CQVSDrawElementInst* CQVSListBox::FindItemById(const wchar_t* id) {
  CQVSDrawElementInst* found = nullptr;
  if (id != nullptr) {
    // The search is limited to the container when there is one, so an element elsewhere in the
    // skin with the same id is not taken for an item.
    if (m_pContainer != nullptr)
      found = m_pContainer->FindChild(id);
    else if (m_pInstance != nullptr)
      found = m_pInstance->FindInstance(id);
  }
  // Only a group is accepted, but that does not prove it is a listed item; GetItemText checks that
  // itself.
  if (dynamic_cast<CQVSDrawElementGroupInst*>(found) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::FindItemById", __LINE__, L"cannot find item:id=%s\n",
                   id != nullptr ? id : L"");
    return nullptr;
  }
  return found;
}

int CQVSListBox::GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element) {
  auto* item = dynamic_cast<CQVSListBoxItem*>(FindItemById(id));
  // ItemOf confirms that the element is in the list. A null `out` gives the same QVS_E_NOTFOUND as
  // a missing item.
  if (item == nullptr || ItemOf(item) == nullptr || out == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::GetItemText", __LINE__, L"item by id=%s not find\n",
                   id != nullptr ? id : L"");
    return QVS_E_NOTFOUND;
  }
  // Null and an empty name both read the item's own text element.
  item->GetText(out, element != nullptr && *element != L'\0' ? element : item->TextElement());
  return QVS_OK;
}

CQVSDrawElementInst* CQVSListBox::GetItemByText(const wchar_t* text) {
  CQVSListItemLink* item = m_list.FindByText(text);
  return item != nullptr ? item->Instance() : nullptr;
}

DWORD_PTR CQVSListBox::GetItemDataAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  // A 0 can mean either no item at this index or an item whose data is 0.
  return item != nullptr ? item->GetData() : 0;
}

int CQVSListBox::SetItemDataAt(int index, DWORD_PTR data) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  if (item == nullptr) return QVS_E_NOTFOUND;
  item->SetData(data);
  return QVS_OK;
}

int CQVSListBox::GetItemHeightAt(int index) {
  CQVSListItemLink* item = m_list.ItemAt(index);
  // This is the height as laid out, not the skin's setting: an area from 64 to 96 gives 32.
  return item != nullptr ? item->Area().bottom - item->Area().top : 0;
}

int CQVSListBox::GetItemIndex(QVSLISTITEM item) { return m_list.IndexOf(m_list.ItemOf(item)); }

// --- records ---

void CQVSListBox::CommandNotify(UINT code) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  // Without a skin control the notification is still sent; only the skin's flag holds it back.
  if (ctrl != nullptr && ctrl->m_bDisableCommandNotify) return;
  SendCommandNotify(code);
}

LRESULT CQVSListBox::Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second, UINT mask,
                            const POINT* point) {
  // The record starts zeroed, so the point stays 0,0 when none is given.
  tagQVSNMLIST record{};
  record.action = action;
  m_list.FillItem(&record.itemOld, first, mask);
  m_list.FillItem(&record.itemNew, second, mask);
  if (point != nullptr) record.pt = *point;
  return SendNotify(code, &record.hdr);
}

LRESULT CQVSListBox::NotifyCmdUI(tagQVSCMDUI* record) {
  tagQVSNMLISTCMDUI notify{};
  // A null record leaves the item zeroed and is still passed on.
  if (record != nullptr)
    m_list.FillItem(&notify.item, m_list.ItemHolding(record->pElement, m_pContainer), QVS_LVIF_ITEMID);
  return SendItemStateNotify(record, &notify.base);
}

LRESULT CQVSListBox::NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2) {
  tagQVSNMLISTCLICK record{};
  // A click outside any element is reported with a null name.
  record.base.pszElement = element != nullptr ? element->GetDefinition()->GetId().GetString() : nullptr;
  record.base.nValue1 = value1;
  record.base.nValue2 = value2;
  m_list.FillItem(&record.item, m_list.ItemHolding(element, m_pContainer), QVS_LVIF_ITEMID);
  return SendNotify(QVS_NM_CLICK, &record.base.hdr);
}
