// The list box's items: building them from templates and descriptions,
// linking them into the item list and the content instance in display
// order, deleting and moving them, the selection and keeping an item in view.
#include <cwchar>

#include "skin/controls/listbox_skin.h"
#include "skin/ctrlwnd/listbox.h"
#include "skin/ctrlwnd/listbox_item.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Builds list-box items from skin templates and keeps two orders in step: the item list m_list and
// the instances under m_pContainer. Inserting finds a template, attaches an instance after its
// predecessor, adjusts its definition, links it and then fills in text and image. Moving changes
// m_list first and makes the instances follow. Handles are resolved through m_list before an item
// is read, and deletion resolves them again after each notification, because the host may change
// the list while it is told. Inserting, deleting and moving end by asking for a relayout.
CQVSDrawElementInst* const kHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
CQVSDrawElementInst* const kTail = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);

// The margin an item scrolled into view keeps from the view's edge.
constexpr int kScrollMargin = 12;

// Bits of an item info's m_ullBits that tell which fields were given. They separate a field given
// as an empty string from one left out, which the string alone could not do.
constexpr ULONGLONG kInfoTextElement = 0x4, kInfoText = 0x8, kInfoImageElement = 0x10, kInfoImage = 0x20,
                    kInfoHeight = 0x80, kInfoMinWidth = 0x100;

// The log formats print %08x, which takes an unsigned int. Window handles carry only 32
// significant bits even on 64-bit Windows, so the narrowing loses nothing.
unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- building ---

CQVSDrawElementGroup* CQVSListBox::FindItemTemplate(const wchar_t* name) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  CQVSListBoxInfoData* info = ListInfo();
  CQVSDrawElement* found = nullptr;
  const bool named = name != nullptr && *name != L'\0';
  // Used only in the log lines, so it must be printable even when neither a name nor an info
  // exists.
  const wchar_t* shown = named ? name : info != nullptr ? info->m_strItemTemplate.GetString() : L"";
  if (m_pSet != nullptr && ctrl != nullptr) {
    // A control's copy of its info holds no elements: the templates are
    // looked up through the info it was copied from.
    CQVSObject* source = m_pSet->FindObject(ctrl->GetObjId());
    if (named) {
      found = m_pSet->FindCtrlElement(source, name, 0);
    } else if (info != nullptr) {
      // The default template's name is resolved once and its object id is kept in the info. A
      // leading '#' is dropped for the lookup, so "#row" searches for "row". A failed lookup
      // leaves the id 0 and the next call tries again.
      if (info->m_dwItemTemplateId == 0 && !info->m_strItemTemplate.IsEmpty()) {
        const wchar_t* skinName = info->m_strItemTemplate.GetString();
        if (*skinName == L'#') ++skinName;
        if (CQVSDrawElement* element = m_pSet->FindCtrlElement(source, skinName, 0))
          info->m_dwItemTemplateId = element->GetObjId();
      }
      // The id is cached rather than the pointer, so each call asks the set again. An object that
      // is not a draw element gives null and ends in the error below.
      if (info->m_dwItemTemplateId != 0) found = dynamic_cast<CQVSDrawElement*>(m_pSet->FindObject(info->m_dwItemTemplateId));
    }
  }
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::CreateNewItem", __LINE__,
                   L"(%s,%08x)cannot find item template:template=%s\n", m_strPxyId.GetString(), HandleOf(m_hWnd),
                   shown);
    return nullptr;
  }
  auto* group = dynamic_cast<CQVSDrawElementGroup*>(found);
  // Only logged here: the cast already made group null, so the caller gets the same failure result
  // as for a missing template.
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::CreateNewItem", __LINE__,
                   L"(%s,%08x)find item template but not a group element:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
  }
  return group;
}

// A null result has two meanings, told apart by *failed: false when the template names no usable
// window id, true when the id leads to no object or to one that is not a control. m_pSet is used
// unchecked, so the caller must have tested it, as CreateNewItem does.
CQVSObject* CQVSListBox::FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name, bool* failed) {
  *failed = false;
  const wchar_t* shown = name != nullptr ? name : L"";
  const DWORD windowId = group->m_strWindow.IsEmpty() ? 0 : group->GetWindowId();
  // Logged as an error but not fatal: CreateNewItem goes on and builds the item with a null item
  // skin.
  if (windowId == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::CreateNewItem", __LINE__,
                   L"(%s,%08x)cannot find template window describe:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
    return nullptr;
  }
  CQVSObject* window = m_pSet->FindObject(windowId);
  if (window == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::CreateNewItem", __LINE__,
                   L"(%s,%08x)cannot find template window describe:template=%s, ctrlid=%u\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd), shown, static_cast<unsigned>(windowId));
    *failed = true;
    return nullptr;
  }
  if (dynamic_cast<CQVSCtrl*>(window) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::CreateNewItem", __LINE__,
                   L"(%s,%08x)invalid item template window describe:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
    *failed = true;
    return nullptr;
  }
  return window;
}

CQVSListBoxItem* CQVSListBox::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after) {
  if (m_pSet == nullptr || m_pContainer == nullptr) return nullptr;
  CQVSDrawElementGroup* group = FindItemTemplate(itemTemplate);
  if (group == nullptr) return nullptr;
  bool failed = false;
  CQVSObject* window = FindTemplateWindow(group, itemTemplate, &failed);
  if (failed) return nullptr;
  auto* item = new CQVSListBoxItem(id, group, GetSkinCtrl(), m_pInstance, window);
  // The instance must land where InsertItem later links the item. With items A, B, C and after =
  // B, follow is B's instance and the new one goes between B and C. If after is not the head and
  // resolves to no item, the tail stays.
  CQVSDrawElementInst* follow = kTail;
  if (after == QVLIST_HEAD)
    follow = kHead;
  else if (CQVSListItemLink* link = m_list.ItemOf(after))
    follow = link->Instance();
  m_pSet->AttachDrawElementInstance(item, m_pContainer, follow, 0);
  return item;
}

CQVSDrawElementInst* CQVSListBox::InsertItem(const CQVSListViewItemInfo* info, QVSLISTITEM after) {
  if (info == nullptr) return nullptr;
  if (m_pInstance == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::InsertItem", __LINE__, L"m_pskinCtrlInst is invaid\n");
    return nullptr;
  }
  // A deleted or foreign item is no place to insert after.
  if (!m_list.IsPlace(after)) return nullptr;
  const wchar_t* templateName = info->m_strTemplate.IsEmpty() ? nullptr : info->m_strTemplate.GetString();
  CQVSListBoxItem* item = CreateNewItem(templateName, info->m_strId.GetString(), after);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::InsertItem", __LINE__,
                   L"fail to create listbox item:item=%s\n", info->m_strId.GetString());
    return nullptr;
  }
  if (info->m_ullBits & kInfoMinWidth) item->SetMinWidth(info->m_minWidth.m_scaled);

  // The copy shows, stacked by the list at the top of its place, with its
  // own height, the template's, or the list's "itemheight".
  if (CQVSDrawElement* def = item->GetDefinition()) {
    // Both the flag and its bit mark a definition as a template, so both are cleared on the copy.
    def->m_bTemplate = 0;
    def->m_ullBits &= ~QVS_ELMBIT_TEMPLATE;
    DWORD flags = item->GetLayoutFlags();
    if (info->m_ullBits & kInfoHeight) {
      def->m_height = info->m_height;
      def->m_ullBits |= QVS_ELMBIT_HEIGHT;
      flags |= QVS_LIF_OWNHEIGHT;
    } else if (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) {
      // QVS_LIF_OWNHEIGHT is set for a height from the info or the template, but not for the
      // list's default. With "itemheight" 24 and no other height, m_height becomes 24 and the flag
      // stays off.
      flags |= QVS_LIF_OWNHEIGHT;
    } else {
      if (CQVSListBoxInfoData* list = ListInfo()) def->m_height = list->m_itemHeight;
      def->m_ullBits |= QVS_ELMBIT_HEIGHT;
    }
    if (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) flags |= QVS_LIF_OWNWIDTH;
    item->SetLayoutFlags(flags);
    def->m_ullBits |= QVS_ELMBIT_TOP;
    // With the bottom bit cleared and top at 0, a template anchored to its bottom edge cannot pull
    // against the position the list gives the item.
    def->m_ullBits &= ~QVS_ELMBIT_BOTTOM;
    QvsSetPosInt(&def->m_top, 0, true);
  }
  m_list.Link(item, after);

  // The bits decide, not the strings: a set kInfoText with an empty text writes that empty text,
  // while a clear bit leaves what the template shows.
  if (info->m_ullBits & kInfoTextElement) item->SetTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kInfoText) item->SetText(info->m_strText.GetString(), nullptr, 0);
  if (info->m_ullBits & kInfoImageElement) item->SetImageElement(info->m_strIconElement.GetString());
  if (info->m_ullBits & kInfoImage) {
    // Without a named image element the image goes to "icon", the name the item's constructor
    // sets.
    const wchar_t* element = (info->m_ullBits & kInfoImageElement) ? info->m_strIconElement.GetString() : L"icon";
    item->SetItemImage(info->m_strIcon.GetString(), element);
  }
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return item;
}

CQVSDrawElementInst* CQVSListBox::InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                             const wchar_t* textElement, const wchar_t* text,
                                             const wchar_t* imageElement, const wchar_t* image,
                                             const wchar_t* command, const wchar_t* tooltip) {
  CQVSListViewItemInfo info;
  info.m_strTemplate.Assign(itemTemplate != nullptr ? itemTemplate : L"");
  info.m_strId.Assign(id != nullptr ? id : L"");
  // A null argument leaves its bit clear, while an empty string sets it. Passing only text and
  // image adds 0x8 and 0x20, together 0x28, so the image then goes to the default "icon" element.
  const struct {
    const wchar_t* value;
    CQVString* field;
    ULONGLONG bit;
  } given[] = {{text, &info.m_strText, kInfoText},
               {textElement, &info.m_strTextElement, kInfoTextElement},
               {image, &info.m_strIcon, kInfoImage},
               {imageElement, &info.m_strIconElement, kInfoImageElement}};
  for (const auto& g : given) {
    if (g.value == nullptr) continue;
    g.field->Assign(g.value);
    info.m_ullBits |= g.bit;
  }
  auto* item = dynamic_cast<CQVSListBoxItem*>(InsertItem(&info, after));
  if (item == nullptr) return nullptr;
  // Command and tooltip are not carried by the info here, so they are written to the item once it
  // exists.
  if (command != nullptr) item->SetProp(L"command", command, nullptr, 0);
  if (tooltip != nullptr && item->GetDefinition() != nullptr) item->GetDefinition()->m_strTooltip.Assign(tooltip);
  return item;
}

// --- deleting ---

void CQVSListBox::DestroyItemElement(CQVSListItemLink* item) {
  // Callers unlink the item from m_list first, so a destructor run by this removal finds no owner
  // and does not come back through OnItemFreed.
  CQVSDrawElementInst* instance = item->Instance();
  if (CQVSDrawElementGroupInst* parent = instance->GetParent())
    parent->Children().RemoveInstance(instance);
  else if (m_pInstance != nullptr)
    m_pInstance->RemoveInstance(instance);
}

void CQVSListBox::OnItemFreed(CQVSListBoxItem* item) {
  // While the skin is being taken down, or without a container, the item is only unlinked: no
  // notification, no new selection, no relayout.
  if (m_bUnskinning || m_pContainer == nullptr) {
    m_list.Unlink(item);
    return;
  }
  // FALSE because the item is already inside its destructor; removing its instance as well would
  // destroy it a second time.
  DeleteItemInst(item, FALSE);
}

int CQVSListBox::DeleteItemInst(QVSLISTITEM handle, BOOL free) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return 0;
  // A counter rather than a flag, since the host may delete another item from inside a
  // notification, and the inner call must not end the outer one's state.
  ++m_nDeleting;
  // Chosen while the item is still linked and has neighbours. In A, B, C, deleting B selects C and
  // deleting C selects B; deleting the last remaining item gives null, which clears the selection.
  CQVSListItemLink* replacement = CQVSItemListCore::Next(item);
  if (replacement == nullptr) replacement = CQVSItemListCore::Prev(item);
  m_list.ForgetMarks(item);
  if (m_list.m_pSelected == item) SelectItem(replacement, QVS_LVA_DELETE, TRUE);
  // The host may delete the item itself while it is told.
  if (m_list.ItemOf(handle) == item) Notify(QVS_LVN_DELETEITEM, 0, item, nullptr, QVS_LVIF_ITEMID, nullptr);
  // Only the handle is resolved and compared; item itself is not read, as a nested delete may
  // already have freed it.
  if (m_list.ItemOf(handle) == item) {
    m_list.Unlink(item);
    if (free) DestroyItemElement(item);
  }
  --m_nDeleting;
  // No item is passed, since the deleted one may no longer exist.
  RequestItemRelayout(nullptr, QVS_LRL_DELETE);
  return 1;
}

int CQVSListBox::DeleteItem(const wchar_t* id) {
  auto* item = dynamic_cast<CQVSListBoxItem*>(FindItemById(id));
  // An element found by its id counts only if it is also a live member of the item list.
  if (item == nullptr || ItemOf(item) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSListBox::DeleteItem", __LINE__, L"(%s,%08x)item not find: id=%s\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd), id != nullptr ? id : L"");
    return 0;
  }
  return DeleteItemInst(item, TRUE);
}

void CQVSListBox::DeleteAllItems() {
  ++m_nDeleting;
  m_list.ForgetAllMarks();
  // Takes the head afresh each round instead of stepping to a saved next item, which the host
  // could delete while told. Items the host inserts meanwhile are deleted too, as the loop ends
  // only on an empty list.
  while (CQVSListItemLink* item = m_list.Head()) {
    Notify(QVS_LVN_DELETEITEM, 0, item, nullptr, QVS_LVIF_ITEMID, nullptr);
    if (m_list.ItemOf(item) != item) continue;  // the host deleted it while told
    m_list.Unlink(item);
    DestroyItemElement(item);
  }
  NMHDR record{};
  SendNotify(QVS_LVN_DELETEALLITEMS, &record);
  --m_nDeleting;
  if (m_pContainer != nullptr) RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}

// --- moving ---

void CQVSListBox::PlaceInstance(CQVSListItemLink* item) {
  // m_list must already hold the new order, because the item's predecessor there decides where its
  // instance goes.
  auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(m_pContainer);
  if (container == nullptr) return;
  CQVList2& children = container->Children().List(QVS_LIST_CHILD);
  CQVListNode* link = &item->Instance()->Node(QVS_LIST_CHILD);
  // An instance that is not a direct child of this container is left where it is.
  if (link->GetOwner() != &children) return;
  children.Remove(link);
  // After C moves behind A in A, B, C, the list reads A, C, B; C's predecessor is A, so its child
  // node is inserted after A's.
  if (CQVSListItemLink* prev = CQVSItemListCore::Prev(item))
    children.InsertAfter(link, &prev->Instance()->Node(QVS_LIST_CHILD));
  else
    children.AddHead(link);
  // The child order has just changed, so the layout list is emptied rather than left in the old
  // order.
  container->Children().List(QVS_LIST_LAYOUT).RemoveAll();
  container->RequestRealize(item->Instance(), TRUE);
}

int CQVSListBox::MoveItem(QVSLISTITEM handle, QVSLISTITEM target, bool before) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr || !m_list.IsPlace(target)) return 0;
  // A null target means the end of the list.
  if (target == nullptr) target = QVLIST_TAIL;
  m_list.Move(item, target, before);
  PlaceInstance(item);
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return 1;
}

int CQVSListBox::MoveBeforeItem(QVSLISTITEM item, QVSLISTITEM target) { return MoveItem(item, target, true); }

int CQVSListBox::MoveAfterItem(QVSLISTITEM item, QVSLISTITEM target) { return MoveItem(item, target, false); }

// --- selecting ---

namespace {

// The item's "select" written on its definition copy without a change
// notification; the element follows when its mouse state is next applied.
void WriteSelect(CQVSListItemLink* item, bool selected) {
  if (auto* def = dynamic_cast<CQVSDrawElementGroup*>(item->Instance()->GetDefinition())) def->m_bSelect = selected;
  const DWORD state = item->GetState();
  item->SetState(selected ? state | QVS_LVIS_SELECTED : state & ~QVS_LVIS_SELECTED);
}

}  // namespace

void CQVSListBox::SelectItem(QVSLISTITEM handle, UINT action, BOOL notify) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  // A null handle clears the selection, but a non-null one that resolves to no item is ignored, so
  // a stale handle cannot deselect anything.
  if (handle != nullptr && item == nullptr) return;
  CQVSListItemLink* old = m_list.m_pSelected;
  // Selecting the selected item again neither scrolls nor notifies.
  if (item == old) return;
  if (old != nullptr) WriteSelect(old, false);
  // Set before scrolling and notifying, so code called from there already sees the new selection.
  m_list.m_pSelected = item;
  if (item != nullptr) {
    WriteSelect(item, true);
    EnsureVisible(item);
  }
  const int mode = GetScrollMode();
  if (mode == 2) PostLayoutPass(1);
  // Both the old and the new item are drawn again.
  for (CQVSListItemLink* changed : {old, item}) {
    if (changed == nullptr) continue;
    // In scroll mode 2 one update without a rectangle covers both items, so the loop stops after
    // it; in other modes each item's own area is queued.
    if (mode == 2) {
      QueueUpdate(nullptr, TRUE, FALSE);
      break;
    }
    QueueUpdate(&changed->Area(), TRUE, FALSE);
  }
  if (!notify) return;
  // Sent last because the host may delete either item in response; nothing after this reads them.
  Notify(QVS_LVN_SELCHANGED, action, old, item, QVS_LVIF_ITEM, nullptr);
  CommandNotify(LBN_SELCHANGE);
}

void CQVSListBox::EnsureVisible(QVSLISTITEM handle) {
  // A handle that resolves to no item leaves the scroll position alone.
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return;
  ScrollItemIntoView(item->Area(), kScrollMargin);
}
