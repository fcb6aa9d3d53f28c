// The list box's items: building them from descriptions, linking them into
// the item list in display order, deleting and moving them. Templates, the
// selection and keeping an item in view are the shared item_list_wnd_items.cpp.
#include <cwchar>

#include "skin/ctrlskins/listbox_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"

namespace {

namespace Info = QvsListItemProp;
// Turns a description into a listed item in a fixed order: InsertItem builds the item, adjusts its
// definition copy for stacking, links it, fills in text and image, and then asks for a relayout.
// Deletion keeps m_nDeleting raised while items go, and hosts are told of each item before it is
// destroyed. A move changes two orders that have to agree, the item list and the container's child
// list; PlaceInstance copies the first into the second.
constexpr ULONGLONG kInfoTextElement = Info::m_strTextElement, kInfoText = Info::m_strText,
                    kInfoImageElement = Info::m_strIconElement, kInfoImage = Info::m_strIcon,
                    kInfoHeight = Info::m_height, kInfoMinWidth = Info::m_minWidth;

unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- building ---

std::unique_ptr<CQVSListItemLink> CQVSListBox::NewItem(const wchar_t* id, CQVSDrawElementGroup* group,
                                                       CQVSObject* window) {
  return std::make_unique<CQVSListBoxItem>(id, group, GetSkinCtrl(), m_pInstance, window);
}

CQVSListBoxItem* CQVSListBox::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id,
                                            QVSLISTITEM after) {
  // The unchecked cast relies on this list holding only CQVSListBoxItem objects, the type NewItem
  // builds.
  return static_cast<CQVSListBoxItem*>(CreateListItem(itemTemplate, id, after));
}

CQVSDrawElementInst* CQVSListBox::InsertItem(const CQVSListViewItemInfo* info, QVSLISTITEM after) {
  if (info == nullptr) return nullptr;
  auto* item = static_cast<CQVSListBoxItem*>(BeginInsert(info->m_strTemplate, info->m_strId, after));
  if (item == nullptr) return nullptr;
  // m_ullBits tells which fields the description really sets; without this bit the item keeps its
  // least width of 0.
  if (info->m_ullBits & kInfoMinWidth) item->SetMinWidth(info->m_minWidth.m_scaled);

  // The copy shows, stacked by the list at the top of its place, with its
  // own height, the template's, or the list's "itemheight".
  if (CQVSDrawElement* def = item->GetDefinition()) {
    // Both the value and its presence bit are cleared, otherwise the copy would still be marked as
    // a template.
    def->SetLayoutField(&def->m_bTemplate, 0);
    def->SetLayoutBits(0, QVS_ELMBIT_TEMPLATE);
    DWORD flags = item->GetLayoutFlags();
    // The description's height wins over the template's. With 40 in the description and 24 in the
    // template, the item gets 40 and the own-height flag; with neither, it takes the list's
    // m_itemHeight and the flag is not added.
    if (info->m_ullBits & kInfoHeight) {
      def->SetLayoutField(&def->m_height, info->m_height);
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
      flags |= QVS_LIF_OWNHEIGHT;
    } else if (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) {
      flags |= QVS_LIF_OWNHEIGHT;
    } else {
      if (CQVSListBoxInfoData* list = ListInfo()) def->SetLayoutField(&def->m_height, list->m_itemHeight);
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    }
    if (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) flags |= QVS_LIF_OWNWIDTH;
    item->SetLayoutFlags(flags);
    def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    // The bottom anchor goes because top and height already fix the item's vertical extent.
    def->SetLayoutBits(0, QVS_ELMBIT_BOTTOM);
    QvsSetLayoutPos(def, &def->m_top, 0, true);
  }
  // Linked only once the layout fields are final, and before the relayout request that names the
  // item.
  m_list.Link(item, after);

  // The element names are set before the text and image, since SetText is given no element of its
  // own here.
  if (info->m_ullBits & kInfoTextElement) item->SetTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kInfoText) item->SetText(info->m_strText.GetString(), nullptr, 0);
  if (info->m_ullBits & kInfoImageElement) item->SetImageElement(info->m_strIconElement.GetString());
  if (info->m_ullBits & kInfoImage) {
    // Without an element in the description the image goes to "icon", the same name the item's
    // constructor assigns.
    const wchar_t* element =
        (info->m_ullBits & kInfoImageElement) ? info->m_strIconElement.GetString() : L"icon";
    item->SetItemImage(info->m_strIcon.GetString(), element);
  }
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return item;
}

CQVSDrawElementInst* CQVSListBox::InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after,
                                             const wchar_t* id, const wchar_t* textElement,
                                             const wchar_t* text, const wchar_t* imageElement,
                                             const wchar_t* image, const wchar_t* command,
                                             const wchar_t* tooltip) {
  CQVSListViewItemInfo info;
  // The loose arguments are packed into a description so that both overloads share one insertion
  // path. Command and tooltip are not part of it and are applied to the finished item.
  QvsDescribeItem(&info, itemTemplate, id, textElement, text, imageElement, image,
                  {kInfoText, kInfoTextElement, kInfoImage, kInfoImageElement});
  return FinishArgsItem(InsertItem(&info, after), command, tooltip);
}

// --- deleting ---

int CQVSListBox::DeleteItemInst(QVSLISTITEM handle, BOOL free) {
  // The visible range waits while the item goes.
  ++m_nDeleting;
  const int done = RemoveListedItem(handle, free);
  --m_nDeleting;
  return done;
}

int CQVSListBox::DeleteItem(const wchar_t* id) {
  auto* item = dynamic_cast<CQVSListBoxItem*>(FindItemById(id));
  // ItemOf confirms that the element found is really linked in this list; an unknown id is logged
  // and answered with 0.
  if (item == nullptr || ItemOf(item) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::DeleteItem", __LINE__,
                   L"(%s,%08x)item not find: id=%s\n", m_strPxyId.GetString(), HandleOf(m_hWnd),
                   id != nullptr ? id : L"");
    return 0;
  }
  return DeleteItemInst(item, TRUE);
}

void CQVSListBox::DeleteAllItems() {
  // A count rather than a flag: a host that deletes an item from inside a notification raises and
  // lowers it again without ending the outer deletion.
  ++m_nDeleting;
  m_list.ForgetAllMarks();
  // The head is read afresh on each turn because the host may change the list while it is told.
  // With items A and B, if the host deletes A during its notification, ItemOf(A) no longer matches
  // and the next turn starts at B.
  while (CQVSListItemLink* item = m_list.Head()) {
    Notify(QVS_LVN_DELETEITEM, 0, item, nullptr, QVS_LVIF_ITEMID, nullptr);
    if (m_list.ItemOf(item) != item) continue;  // the host deleted it while told
    UnlinkItem(item);                           // also no longer the item waiting to be shown
    DestroyItemElement(item);
  }
  NMHDR record{};
  // Sent once after the loop, also when the list was empty from the start.
  SendNotify(QVS_LVN_DELETEALLITEMS, &record);
  --m_nDeleting;
  if (m_pContainer != nullptr) RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}

// --- moving ---

void CQVSListBox::PlaceInstance(CQVSListItemLink* item) {
  auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(m_pContainer);
  if (container == nullptr) return;
  CQVList2& children = container->Children().List(QVS_LIST_CHILD);
  CQVListNode* link = &item->Instance()->Node(QVS_LIST_CHILD);
  // An instance that is not among the container's children is left where it is.
  if (link->GetOwner() != &children) return;
  children.Remove(link);
  // The item list must already hold the new order, as the place is read from it. If C of A, B, C
  // was moved to the front, it has no previous item and becomes the first child; if it was moved
  // behind A, it goes after A's instance.
  if (CQVSListItemLink* prev = CQVSItemListCore::Prev(item))
    children.InsertAfter(link, &prev->Instance()->Node(QVS_LIST_CHILD));
  else
    children.AddHead(link);
  // The layout list has its own order of the children, which the move has made stale.
  container->Children().List(QVS_LIST_LAYOUT).RemoveAll();
  container->RequestRealize(item->Instance(), TRUE);
}

int CQVSListBox::MoveItem(QVSLISTITEM handle, QVSLISTITEM target, bool before) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr || !m_list.IsPlace(target)) return 0;
  if (target == nullptr) target = QVLIST_TAIL;
  // The item list moves first, because PlaceInstance looks up the item's new predecessor there.
  m_list.Move(item, target, before);
  PlaceInstance(item);
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return 1;
}

int CQVSListBox::MoveBeforeItem(QVSLISTITEM item, QVSLISTITEM target) { return MoveItem(item, target, true); }

int CQVSListBox::MoveAfterItem(QVSLISTITEM item, QVSLISTITEM target) { return MoveItem(item, target, false); }
