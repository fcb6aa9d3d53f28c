// The list-box window: construction, its window class, the skin it starts
// and ends with, its own reading of items and the records it sends. Items
// are in listbox_wnd_items.cpp, the list box's layout in listbox_wnd_layout.cpp and
// sorting in listbox_wnd_sort.cpp; the LB_* messages, the visible range, the
// mouse, keys and drags are the shared item_list_ctrl*.cpp.
#include "skin/windowed/lists/listbox_wnd.h"

#include <algorithm>
#include <cwchar>

#include "skin/ctrlskins/listbox_skin.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/listbox_wnd_item.h"
#include "skin/windowed/windowed_kinds.h"

namespace {

// Handed to the shared base class by the constructor, so that the log lines of its common code
// carry this class's method names.
const QVSItemListLogNames kLogNames{L"CQVSListBox::CreateNewItem", L"CQVSListBox::InsertItem",
                                    L"CQVSListBox::FindItemById", L"CQVSListBox::OnPxyBeginDrag",
                                    L"CQVSListBox::OnPxyEndDrag"};

}  // namespace

CQVSListBox::CQVSListBox(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSItemListCtrl(set, hwnd, skinChildren, kLogNames) {}

CQVSListBox::~CQVSListBox() = default;

ATOM CQVSListBox::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_LISTBOX", L"CQVSListBox::RegisterClassW",
                              L"register listbox class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSListBox::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSListBox>(set, hwnd, skinChildren);
}

int CQVSListBox::CreateDispatchPxy() {
  // Made on the first call and kept. Later calls leave the existing object alone, and the return
  // value is 1 even if no object could be made.
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kListBox, this);
  return 1;
}

// --- the skin ---

CQVSListBoxInfoData* CQVSListBox::ListInfo() { return dynamic_cast<CQVSListBoxInfoData*>(GetSkinCtrl()); }

int CQVSListBox::ItemHeight() {
  CQVSListBoxInfoData* info = ListInfo();
  // The scaled value is returned, so callers must not scale it again.
  return info != nullptr ? info->m_itemHeight.m_scaled : 32;
}

// Gives pointers into the skin's info rather than copies, so a template id cached through the
// second one stays with the skin data. They are good only as long as that info lives; without a
// list-box skin both are null.
CQVSListBox::TemplateRef CQVSListBox::ItemTemplateRef() {
  CQVSListBoxInfoData* info = ListInfo();
  if (info == nullptr) return TemplateRef{nullptr, nullptr};
  return TemplateRef{&info->m_strItemTemplate, &info->m_dwItemTemplateId};
}

CQVSDrawElementInst* CQVSListBox::MakeContainer() {
  // Scroll mode 2 takes a different container altogether, so neither the properties below nor
  // PrepareItemLayout apply to it here.
  if (GetScrollMode() == 2) return MakeRealtimeContainer();
  // One column of items as wide as the view, as tall as the items need.
  CQVSDrawElementLineLearLayout def(0, GetSkinSet());
  def.SetIdText(L"layout");
  def.SetNameText(L"layout");
  static const wchar_t* const kProps[][2] = {
      {L"layout", L"verttb"},         {L"space", L"0"},        {L"left", L"0"}, {L"top", L"0"},
      {L"right", L"default:right,0"}, {L"autoheight", L"true"}};
  for (const auto& prop : kProps) def.PutPropText(prop[0], prop[1], L"API", nullptr);
  // Called after the standard properties are set and before the instance is made, so a derived
  // list can override any of them and still have its changes take effect.
  PrepareItemLayout(&def);
  CQVSDrawElementInst* container = nullptr;
  // The definition is a local that ends with this method; that works because the instance made
  // from it keeps its own copy. A failure gives null, which the caller has to expect.
  if (m_pInstance->CreateInstance(&def, L"layout", nullptr, nullptr, &container) != QVS_OK) return nullptr;
  return container;
}

void CQVSListBox::InsertDeclaredItems() {
  CQVSListBoxInfoData* info = ListInfo();
  if (info == nullptr) return;
  // Each item goes to the tail, which keeps the order of the skin's declarations. The static_cast
  // is unchecked and relies on m_items holding nothing but CQVSListViewItemInfo nodes.
  for (CQVListNode* n = info->m_items.GetHead(); n != nullptr; n = n->GetNext())
    InsertItem(static_cast<const CQVSListViewItemInfo*>(n), QVLIST_TAIL);
}

int CQVSListBox::OnPxyUnskin(BOOL unskinChildren) {
  // The order matters: the items go while their container and the skin are still there, then the
  // content instance, and the base takes off the skin last.
  DeleteAllItems();
  SetContentInstance(nullptr);
  // Cleared along with the content instance, because NotifyCmdUI and NotifyClick pass this pointer
  // on when they look for the item that holds an element.
  m_pContainer = nullptr;
  return CQVSCtrlBase::OnPxyUnskin(unskinChildren);
}

// --- reading items ---

CQVSListBoxItem* CQVSListBox::ItemOf(QVSLISTITEM handle) const {
  // The list checks the handle against its live items, and only its answer is cast. The cast
  // itself is unchecked, so every link put in this list must be a CQVSListBoxItem.
  return static_cast<CQVSListBoxItem*>(m_list.ItemOf(handle));
}

int CQVSListBox::GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element) {
  auto* item = dynamic_cast<CQVSListBoxItem*>(FindItemById(id));
  // A missing output string is reported as not found too, with the same log line, so that message
  // does not prove the id is unknown.
  if (item == nullptr || ItemOf(item) == nullptr || out == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::GetItemText", __LINE__, L"item by id=%s not find\n",
                   id != nullptr ? id : L"");
    return QVS_E_NOTFOUND;
  }
  // A null or empty element name means the item's own text element.
  item->GetText(out, element != nullptr && *element != L'\0' ? element : item->TextElement());
  return QVS_OK;
}

// --- records ---

void CQVSListBox::CommandNotify(UINT code) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  // Only a skin that asks for silence stops the command; without a skin it is still sent.
  if (ctrl != nullptr && ctrl->m_bDisableCommandNotify) return;
  SendCommandNotify(code);
}

LRESULT CQVSListBox::NotifyCmdUI(tagQVSCMDUI* record) {
  // The braces zero the whole record. With no incoming record the item part stays zero, which
  // tells the host that no item is named, and the notification is still sent.
  tagQVSNMLISTCMDUI notify{};
  if (record != nullptr)
    m_list.FillItem(&notify.item, m_list.ItemHolding(record->pElement, m_pContainer), QVS_LVIF_ITEMID);
  return SendItemStateNotify(record, &notify.base);
}

LRESULT CQVSListBox::NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2) {
  tagQVSNMLISTCLICK record{};
  // The id is held here while the notification runs: a generated id is made on each call.
  const CQVString id = element != nullptr ? element->GetDefinition()->GetId() : CQVString();
  // Points into the local id above, so the host may read it only during the notification and must
  // copy what it wants to keep. It is null when no element was clicked.
  record.base.pszElement = element != nullptr ? id.GetString() : nullptr;
  record.base.nValue1 = value1;
  record.base.nValue2 = value2;
  // Mask 284 adds the item's id to its handle, state and data, so the host can identify the item
  // without asking back.
  m_list.FillItem(&record.item, m_list.ItemHolding(element, m_pContainer), QVS_LVIF_ITEMID);
  return SendNotify(QVS_NM_CLICK, &record.base.hdr);
}
