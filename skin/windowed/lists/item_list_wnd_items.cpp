// The shared item-list window's items: finding templates and building items
// of them in the content instance in display order, deleting them, the
// selection and keeping an item in view.
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/item_list_wnd.h"

namespace {

// Position codes dressed as element pointers: CreateListItem passes them on as the place to attach
// at, and they must not be dereferenced.
CQVSDrawElementInst* const kHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
CQVSDrawElementInst* const kTail = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);

// The margin an item scrolled into view keeps from the view's edge.
constexpr int kScrollMargin = 12;

// The log formats print the handle with %08x, so it is cut to 32 bits here.
unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- building ---

CQVSDrawElementGroup* CQVSItemListCtrl::FindItemTemplate(const wchar_t* name) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  const TemplateRef ref = ItemTemplateRef();
  CQVSDrawElement* found = nullptr;
  const bool named = name != nullptr && *name != L'\0';
  // Used only in the log lines; the lookup below works from `name` or from the reference itself.
  const wchar_t* shown = named ? name : ref.name != nullptr ? ref.name->GetString() : L"";
  if (m_pSet != nullptr && ctrl != nullptr) {
    // A control's copy of its info holds no elements: the templates are
    // looked up through the info it was copied from.
    CQVSObject* source = m_pSet->FindObject(ctrl->GetObjId());
    if (named) {
      found = m_pSet->FindCtrlElement(source, name, 0);
    } else if (ref.id != nullptr) {
      // The resolved id is written back through the reference, so later items skip the search by
      // name. A failed search leaves it 0 and is tried again for the next item. The name needs no
      // null check, because name and id are either both given or both null.
      if (*ref.id == 0 && !ref.name->IsEmpty()) {
        const wchar_t* skinName = ref.name->GetString();
        // One leading '#' is not part of the name searched for: "#row" is looked up as "row".
        if (*skinName == L'#') ++skinName;
        if (CQVSDrawElement* element = m_pSet->FindCtrlElement(source, skinName, 0))
          *ref.id = element->GetObjId();
      }
      if (*ref.id != 0) found = dynamic_cast<CQVSDrawElement*>(m_pSet->FindObject(*ref.id));
    }
  }
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.createNewItem, __LINE__,
                   L"(%s,%08x)cannot find item template:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
    return nullptr;
  }
  auto* group = dynamic_cast<CQVSDrawElementGroup*>(found);
  // An element of another kind is logged and, through the failed cast, returned as null like a
  // missing one.
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.createNewItem, __LINE__,
                   L"(%s,%08x)find item template but not a group element:template=%s\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd), shown);
  }
  return group;
}

CQVSObject* CQVSItemListCtrl::FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name,
                                                 bool* failed) {
  *failed = false;
  const wchar_t* shown = name != nullptr ? name : L"";
  const DWORD windowId = group->m_strWindow.IsEmpty() ? 0 : group->GetWindowId();
  // A template without a window id is logged but still usable: *failed stays false and the item is
  // made with a null window. Only an id that leads to no object, or to one that is not a control,
  // stops the item.
  if (windowId == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.createNewItem, __LINE__,
                   L"(%s,%08x)cannot find template window describe:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
    return nullptr;
  }
  // m_pSet is not checked here; CreateListItem has done so before the call.
  CQVSObject* window = m_pSet->FindObject(windowId);
  const wchar_t* problem = nullptr;
  if (window == nullptr)
    problem = L"(%s,%08x)cannot find template window describe:template=%s, ctrlid=%u\n";
  else if (dynamic_cast<CQVSCtrl*>(window) == nullptr)
    problem = L"(%s,%08x)invalid item template window describe:template=%s\n";
  if (problem == nullptr) return window;
  // The id is passed for both formats; the second one does not print it, and a surplus argument is
  // ignored.
  CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.createNewItem, __LINE__, problem, m_strPxyId.GetString(),
                 HandleOf(m_hWnd), shown, static_cast<unsigned>(windowId));
  *failed = true;
  return nullptr;
}

CQVSListItemLink* CQVSItemListCtrl::CreateListItem(const wchar_t* itemTemplate, const wchar_t* id,
                                                   QVSLISTITEM after) {
  if (m_pSet == nullptr || m_pContainer == nullptr) return nullptr;
  CQVSDrawElementGroup* group = FindItemTemplate(itemTemplate);
  if (group == nullptr) return nullptr;
  bool failed = false;
  CQVSObject* window = FindTemplateWindow(group, itemTemplate, &failed);
  if (failed) return nullptr;
  std::unique_ptr<CQVSListItemLink> made = NewItem(id, group, window);
  // The last place is the default, so 0 and whatever ItemOf does not resolve end there.
  // QVLIST_HEAD puts the item first, and a listed item puts it right after that item's element.
  CQVSDrawElementInst* follow = kTail;
  if (after == QVLIST_HEAD)
    follow = kHead;
  else if (CQVSListItemLink* link = m_list.ItemOf(after))
    follow = link->Instance();
  // The item is its own instance: the instance tree owns it from here on.
  CQVSListItemLink* item = made.release();
  // `made` had to let go first: the pointer built here owns the same object, and two owners would
  // free it twice.
  m_pSet->AttachDrawElementInstance(std::unique_ptr<CQVSDrawElementInst>(item->Instance()), m_pContainer,
                                    follow, 0);
  return item;
}

CQVSListItemLink* CQVSItemListCtrl::BeginInsert(const CQVString& itemTemplate, const CQVString& id,
                                                QVSLISTITEM after) {
  if (m_pInstance == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.insertItem, __LINE__, L"m_pskinCtrlInst is invaid\n");
    return nullptr;
  }
  // A deleted or foreign item is no place to insert after.
  if (!m_list.IsPlace(after)) return nullptr;
  // An empty template name becomes null, which makes FindItemTemplate fall back to the skin's item
  // template.
  CQVSListItemLink* item =
      CreateListItem(itemTemplate.IsEmpty() ? nullptr : itemTemplate.GetString(), id.GetString(), after);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.insertItem, __LINE__,
                   L"fail to create listbox item:item=%s\n", id.GetString());
  }
  return item;
}

CQVSDrawElementInst* CQVSItemListCtrl::FinishArgsItem(CQVSDrawElementInst* item, const wchar_t* command,
                                                      const wchar_t* tooltip) {
  // Null passes straight through, so the result of a failed insertion can be handed in unchecked.
  if (item == nullptr) return nullptr;
  if (command != nullptr) item->SetProp(L"command", command, nullptr, 0);
  if (tooltip != nullptr && item->GetDefinition() != nullptr)
    item->GetDefinition()->m_strTooltip.Assign(tooltip);
  return item;
}

CQVSDrawElementInst* CQVSItemListCtrl::MakeRealtimeContainer() {
  // The items are stacked and placed by the window itself.
  return AddItemContainer({{L"layout", L"verttb"}, {L"space", L"0"}},
                          {{L"multiline", L"false"}, {L"disparea", L"client"}});
}

// --- deleting ---

void CQVSItemListCtrl::DestroyItemElement(CQVSListItemLink* item) {
  // The item must be unlinked already. Freeing an element that is still listed comes back through
  // OnItemFreed and would start a second removal. `item` is gone once this returns.
  CQVSDrawElementInst* instance = item->Instance();
  if (CQVSDrawElementGroupInst* parent = instance->GetParent())
    parent->Children().RemoveInstance(instance);
  else if (m_pInstance != nullptr)
    m_pInstance->RemoveInstance(instance);
}

void CQVSItemListCtrl::OnItemFreed(CQVSListItemLink* item) {
  // During unskinning or without a container the item is only unlinked: the host is not told, no
  // other item is selected and no layout is requested.
  if (m_bUnskinning || m_pContainer == nullptr) {
    UnlinkItem(item);
    return;
  }
  // FALSE because the element is already being freed by its owner; removing it here as well would
  // free it twice.
  DeleteListedItem(item, FALSE);
}

int CQVSItemListCtrl::RemoveListedItem(QVSLISTITEM handle, BOOL free) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return 0;
  // The neighbour is found while the item is still linked. With A, B, C listed, removing B gives
  // C, removing C gives B, and removing the only item gives null, which clears the selection.
  CQVSListItemLink* replacement = CQVSItemListCore::Next(item);
  if (replacement == nullptr) replacement = CQVSItemListCore::Prev(item);
  m_list.ForgetMarks(item);
  ForgetItem(item);
  // This tells the host too, so from here on `item` may be gone. The handle is looked up again
  // before each further use.
  if (m_list.m_pSelected == item) SelectItem(replacement, QVS_LVA_DELETE, TRUE);
  // The host may delete the item itself while it is told.
  if (m_list.ItemOf(handle) == item) Notify(QVS_LVN_DELETEITEM, 0, item, nullptr, QVS_LVIF_ITEMID, nullptr);
  // Checked a second time because the delete notification above may itself have removed the item.
  if (m_list.ItemOf(handle) == item) {
    UnlinkItem(item);
    if (free) DestroyItemElement(item);
  }
  RequestItemRelayout(nullptr, QVS_LRL_DELETE);
  return 1;
}

// --- selecting ---

namespace {

// The item's "select" written on its definition copy without a change
// notification; the element follows when its mouse state is next applied.
void WriteSelect(CQVSListItemLink* item, bool selected) {
  if (auto* def = dynamic_cast<CQVSDrawElementGroup*>(item->Instance()->GetDefinition()))
    def->m_bSelect = selected;
  // Only the selected bit changes; the item's other state bits are kept.
  const DWORD state = item->GetState();
  item->SetState(selected ? state | QVS_LVIS_SELECTED : state & ~QVS_LVIS_SELECTED);
}

}  // namespace

void CQVSItemListCtrl::SelectItem(QVSLISTITEM handle, UINT action, BOOL notify) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  // Only a null handle clears the selection. A handle that is no longer listed leaves it as it
  // was.
  if (handle != nullptr && item == nullptr) return;
  CQVSListItemLink* old = m_list.m_pSelected;
  // Selecting the selected item again does nothing at all: no notification and no scrolling into
  // view.
  if (item == old) return;
  if (old != nullptr) WriteSelect(old, false);
  // Set before the host is told, so a host that asks for the selection during the notification
  // gets the new item.
  m_list.m_pSelected = item;
  if (item != nullptr) {
    WriteSelect(item, true);
    EnsureVisible(item);
  }
  const int mode = GetScrollMode();
  // The realtime layout pass applies each item's mouse state, which is what brings the new
  // "select" value to the elements.
  if (mode == 2) PostLayoutPass(1);
  // Both the old and the new item are drawn again.
  for (CQVSListItemLink* changed : {old, item}) {
    if (changed == nullptr) continue;
    // In mode 2 item areas are relative to the content, not the window, so one update of the whole
    // window stands for both items.
    if (mode == 2) {
      QueueUpdate(nullptr, TRUE, FALSE);
      break;
    }
    QueueUpdate(&changed->Area(), TRUE, FALSE);
  }
  if (!notify) return;
  // The host may delete either item while it is told, so neither pointer is used after this call.
  Notify(QVS_LVN_SELCHANGED, action, old, item, QVS_LVIF_ITEM, nullptr);
  ItemCommand(LBN_SELCHANGE);
}

void CQVSItemListCtrl::EnsureVisible(QVSLISTITEM handle) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return;
  // A new or changed item has no place yet while a layout is pending: it is
  // shown once the layout has placed it.
  if (m_bPlacing) {
    // Only one item can wait; a later request replaces an earlier one.
    m_list.m_pShowPending = item;
    return;
  }
  ScrollItemIntoView(item->Area(), kScrollMargin);
}

void CQVSItemListCtrl::ShowPendingItem() {
  // DoLayout calls this in mode 2 once it has stacked the items, UpdateVisibleRange in the other
  // modes once the container has placed them. Both marks are cleared before scrolling, so a scroll
  // that leads back here finds nothing pending.
  m_bPlacing = false;
  CQVSListItemLink* item = m_list.m_pShowPending;
  m_list.m_pShowPending = nullptr;
  if (item != nullptr) ScrollItemIntoView(item->Area(), kScrollMargin);
}
