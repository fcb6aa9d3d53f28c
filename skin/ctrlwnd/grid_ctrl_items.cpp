// The grid's items: building them from templates and descriptions, linking
// them into the item list and the content instance in display order,
// deleting them, the selection and keeping an item in view.
#include <cwchar>

#include "skin/ctrlwnd/grid_ctrl.h"
#include "skin/ctrlwnd/grid_item.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Makes grid items from a template group and a description, and takes them out again. Insertion
// finds the template, attaches the new element to the content instance, links it into m_list, then
// sets text and image and asks for a relayout. Deletion moves the selection, tells the host,
// unlinks the item and, where asked, destroys its element. The order of elements in the container
// and of links in m_list must agree, so both steps of an insertion use the same place. Host
// handles are resolved through m_list, again after any callback that may have deleted the item.
CQVSDrawElementInst* const kHead = QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
CQVSDrawElementInst* const kTail = QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);

// The margin an item scrolled into view keeps from the view's edge.
constexpr int kScrollMargin = 12;

// What a grid item description gives.
constexpr ULONGLONG kInfoText = 0x8, kInfoTextElement = 0x10, kInfoImage = 0x20, kInfoImageElement = 0x40;

// Cuts the handle to 32 bits to fit the %08x of the log lines.
unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- building ---

CQVSDrawElementGroup* CQVSGridCtrl::FindItemTemplate(const wchar_t* name) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  CQVSGridInfoData* info = GridInfo();
  CQVSDrawElement* found = nullptr;
  // Null and an empty name both ask for the skin's default template.
  const bool named = name != nullptr && *name != L'\0';
  const wchar_t* shown = named ? name : info != nullptr ? info->m_strItemTemplate.GetString() : L"";
  if (m_pSet != nullptr && ctrl != nullptr) {
    // A control's copy of its info holds no elements: the templates are
    // looked up through the info it was copied from.
    CQVSObject* source = m_pSet->FindObject(ctrl->GetObjId());
    // A named template is looked up on each call; only the default one has its id kept.
    if (named) {
      found = m_pSet->FindCtrlElement(source, name, 0);
    } else if (info != nullptr) {
      // The default name is resolved once: "#row" is looked up as "row" and the id found is kept
      // for later calls. When nothing is found the id stays 0, so the next call tries again.
      if (info->m_dwItemTemplateId == 0 && !info->m_strItemTemplate.IsEmpty()) {
        const wchar_t* skinName = info->m_strItemTemplate.GetString();
        if (*skinName == L'#') ++skinName;
        if (CQVSDrawElement* element = m_pSet->FindCtrlElement(source, skinName, 0))
          info->m_dwItemTemplateId = element->GetObjId();
      }
      // An id that names something other than a draw element gives null here and ends in the error
      // below.
      if (info->m_dwItemTemplateId != 0)
        found = dynamic_cast<CQVSDrawElement*>(m_pSet->FindObject(info->m_dwItemTemplateId));
    }
  }
  if (found == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::CreateNewItem", __LINE__,
                   L"(%s,%08x)cannot find item template:template=%s\n", m_strPxyId.GetString(), HandleOf(m_hWnd),
                   shown);
    return nullptr;
  }
  auto* group = dynamic_cast<CQVSDrawElementGroup*>(found);
  if (group == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::CreateNewItem", __LINE__,
                   L"(%s,%08x)find item template but not a group element:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
  }
  return group;
}

// There are three outcomes: a window; null with *failed false when the group names no window,
// which is logged but still lets the item be made; and null with *failed true when the named
// window is missing or no control. m_pSet is used unchecked, so the caller must have tested it, as
// CreateNewItem does.
CQVSObject* CQVSGridCtrl::FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name, bool* failed) {
  *failed = false;
  const wchar_t* shown = name != nullptr ? name : L"";
  const DWORD windowId = group->m_strWindow.IsEmpty() ? 0 : group->GetWindowId();
  if (windowId == 0) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::CreateNewItem", __LINE__,
                   L"(%s,%08x)cannot find template window describe:template=%s\n", m_strPxyId.GetString(),
                   HandleOf(m_hWnd), shown);
    return nullptr;
  }
  CQVSObject* window = m_pSet->FindObject(windowId);
  const wchar_t* problem = nullptr;
  if (window == nullptr)
    problem = L"(%s,%08x)cannot find template window describe:template=%s, ctrlid=%u\n";
  else if (dynamic_cast<CQVSCtrl*>(window) == nullptr)
    problem = L"(%s,%08x)invalid item template window describe:template=%s\n";
  if (problem == nullptr) return window;
  // The id comes last in the arguments because only the first of the two formats prints it.
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::CreateNewItem", __LINE__, problem, m_strPxyId.GetString(),
                 HandleOf(m_hWnd), shown, static_cast<unsigned>(windowId));
  *failed = true;
  return nullptr;
}

// The element is attached but not yet in m_list. The caller has to link it at the same `after`, or
// display order and list order drift apart.
CQVSGridCtrlItem* CQVSGridCtrl::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after) {
  if (m_pSet == nullptr || m_pContainer == nullptr) return nullptr;
  CQVSDrawElementGroup* group = FindItemTemplate(itemTemplate);
  if (group == nullptr) return nullptr;
  bool failed = false;
  CQVSObject* window = FindTemplateWindow(group, itemTemplate, &failed);
  if (failed) return nullptr;
  auto* item = new CQVSGridCtrlItem(id, group, GetSkinCtrl(), m_pInstance, window);
  // The tail is the default, so anything that is neither QVLIST_HEAD nor a handle m_list resolves
  // goes last.
  CQVSDrawElementInst* follow = kTail;
  if (after == QVLIST_HEAD)
    follow = kHead;
  else if (CQVSListItemLink* link = m_list.ItemOf(after))
    follow = link->Instance();
  m_pSet->AttachDrawElementInstance(item, m_pContainer, follow, 0);
  return item;
}

CQVSDrawElementInst* CQVSGridCtrl::InsertItem(const CQVSGridItemInfo* info, QVSLISTITEM after) {
  if (info == nullptr) return nullptr;
  if (m_pInstance == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::InsertItem", __LINE__, L"m_pskinCtrlInst is invaid\n");
    return nullptr;
  }
  // A deleted or foreign item is no place to insert after.
  if (!m_list.IsPlace(after)) return nullptr;
  const wchar_t* templateName = info->m_strTemplate.IsEmpty() ? nullptr : info->m_strTemplate.GetString();
  CQVSGridCtrlItem* item = CreateNewItem(templateName, info->m_strId.GetString(), after);
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::InsertItem", __LINE__,
                   L"fail to create listbox item:item=%s\n", info->m_strId.GetString());
    return nullptr;
  }

  // The copy shows at the grid's item size unless its template sizes it.
  if (CQVSDrawElement* def = item->GetDefinition()) {
    // The definition came from a template; with both template marks cleared it counts as an
    // ordinary element.
    def->m_bTemplate = 0;
    def->m_ullBits &= ~QVS_ELMBIT_TEMPLATE;
    DWORD flags = item->GetLayoutFlags();
    CQVSGridInfoData* grid = GridInfo();
    // The bits are tested before they are set below, as afterwards a height from the grid could
    // not be told from the template's own. A template with a height or autoheight keeps it and
    // gets QVS_LIF_OWNHEIGHT; one without takes m_itemHeight and no flag.
    if (def->m_ullBits & (QVS_ELMBIT_HEIGHT | QVS_ELMBIT_AUTOHEIGHT)) {
      flags |= QVS_LIF_OWNHEIGHT;
    } else {
      if (grid != nullptr) def->m_height = grid->m_itemHeight;
      def->m_ullBits |= QVS_ELMBIT_HEIGHT;
    }
    // Width follows the same rule independently, so an item may have its own height and the grid's
    // width.
    if (def->m_ullBits & (QVS_ELMBIT_WIDTH | QVS_ELMBIT_AUTOWIDTH)) {
      flags |= QVS_LIF_OWNWIDTH;
    } else {
      if (grid != nullptr) def->m_width = grid->m_itemWidth;
      def->m_ullBits |= QVS_ELMBIT_WIDTH;
    }
    item->SetLayoutFlags(flags);
    // The vertical place is top 0 plus the height, so a bottom taken from the template is switched
    // off.
    def->m_ullBits |= QVS_ELMBIT_TOP;
    def->m_ullBits &= ~QVS_ELMBIT_BOTTOM;
    QvsSetPosInt(&def->m_top, 0, true);
  }
  // From here the handle resolves in m_list. The text, image and relayout steps below work on an
  // item that is already listed.
  m_list.Link(item, after);

  // The element name goes in before the text, because SetText is given no element here.
  if (info->m_ullBits & kInfoTextElement) item->SetGridTextElement(info->m_strTextElement.GetString());
  if (info->m_ullBits & kInfoText) item->SetText(info->m_strText.GetString(), nullptr, 0);
  // An image element counts only together with an image; without one the item keeps its default
  // name.
  const wchar_t* imageElement = (info->m_ullBits & kInfoImageElement) ? info->m_strIconElement.GetString() : nullptr;
  if (info->m_ullBits & kInfoImage) item->SetGridImage(info->m_strIcon.GetString(), imageElement);
  RequestItemRelayout(item, QVS_LRL_INSERT);
  return item;
}

CQVSDrawElementInst* CQVSGridCtrl::InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                              const wchar_t* textElement, const wchar_t* text,
                                              const wchar_t* imageElement, const wchar_t* image,
                                              const wchar_t* command, const wchar_t* tooltip) {
  CQVSGridItemInfo info;
  info.m_strTemplate.Assign(itemTemplate != nullptr ? itemTemplate : L"");
  info.m_strId.Assign(id != nullptr ? id : L"");
  const struct {
    const wchar_t* value;
    CQVString* field;
    ULONGLONG bit;
  } given[] = {{text, &info.m_strText, kInfoText},
               {textElement, &info.m_strTextElement, kInfoTextElement},
               {image, &info.m_strIcon, kInfoImage},
               {imageElement, &info.m_strIconElement, kInfoImageElement}};
  // Null and empty differ: a null text leaves its bit clear and the item's text untouched, while
  // L"" sets the bit and assigns an empty text.
  for (const auto& g : given) {
    if (g.value == nullptr) continue;
    g.field->Assign(g.value);
    info.m_ullBits |= g.bit;
  }
  auto* item = dynamic_cast<CQVSGridCtrlItem*>(InsertItem(&info, after));
  if (item == nullptr) return nullptr;
  // The description has no room for command and tooltip, so they are put on the finished item.
  if (command != nullptr) item->SetProp(L"command", command, nullptr, 0);
  if (tooltip != nullptr && item->GetDefinition() != nullptr) item->GetDefinition()->m_strTooltip.Assign(tooltip);
  return item;
}

// --- deleting ---

void CQVSGridCtrl::UnlinkItem(CQVSListItemLink* item) {
  // The hover pointer must go with the link, or it would outlive the item.
  if (m_pHovered == item) m_pHovered = nullptr;
  m_list.Unlink(item);
}

// The item must be unlinked first. Its destructor calls OnItemFreed when the link still has an
// owner, which would start a second deletion.
void CQVSGridCtrl::DestroyItemElement(CQVSListItemLink* item) {
  CQVSDrawElementInst* instance = item->Instance();
  if (CQVSDrawElementGroupInst* parent = instance->GetParent())
    parent->Children().RemoveInstance(instance);
  else if (m_pInstance != nullptr)
    m_pInstance->RemoveInstance(instance);
}

// Reached from the item's destructor while it is still listed. During unskinning, or without a
// container, it is unlinked silently; otherwise DeleteItem runs with free FALSE, since the element
// is already being destroyed.
void CQVSGridCtrl::OnItemFreed(CQVSGridCtrlItem* item) {
  if (m_bUnskinning || m_pContainer == nullptr) {
    UnlinkItem(item);
    return;
  }
  DeleteItem(item, FALSE);
}

int CQVSGridCtrl::DeleteItem(QVSLISTITEM handle, BOOL free) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return 0;
  // The next item takes over the selection, else the previous one: in A, B, C deleting B selects
  // C, and deleting C selects B. Deleting the only item leaves null, which clears the selection.
  CQVSListItemLink* replacement = CQVSItemListCore::Next(item);
  if (replacement == nullptr) replacement = CQVSItemListCore::Prev(item);
  m_list.ForgetMarks(item);
  if (m_pHovered == item) m_pHovered = nullptr;
  // The selection moves while the item is still linked, because SelectItem writes to the old item
  // and names it in its notification.
  if (m_list.m_pSelected == item) SelectItem(replacement, QVS_LVA_DELETE, TRUE);
  // The host may delete the item itself while it is told.
  if (m_list.ItemOf(handle) == item) Notify(QVS_LVN_DELETEITEM, 0, item, nullptr, nullptr);
  // The handle is resolved again after the notification; if the host has deleted the item, nothing
  // is unlinked or freed twice.
  if (m_list.ItemOf(handle) == item) {
    UnlinkItem(item);
    if (free) DestroyItemElement(item);
  }
  RequestItemRelayout(nullptr, QVS_LRL_DELETE);
  return 1;
}

// Unlike DeleteItem, this sends neither deletion nor selection notifications.
void CQVSGridCtrl::DeleteAllItems() {
  m_list.ForgetAllMarks();
  m_pHovered = nullptr;
  // Unlinking moves the head on, which ends the loop, and keeps the destructor from calling back
  // into the grid.
  while (CQVSListItemLink* item = m_list.Head()) {
    UnlinkItem(item);
    DestroyItemElement(item);
  }
  if (m_pContainer != nullptr) RequestItemRelayout(nullptr, QVS_LRL_DELETE);
}

// --- selecting ---

namespace {

// The item's "select" written on its definition copy without a change
// notification; the element follows when its mouse state is next applied.
void WriteSelect(CQVSListItemLink* item, bool selected) {
  // An item whose definition is no group gets only the state bit below.
  if (auto* def = dynamic_cast<CQVSDrawElementGroup*>(item->Instance()->GetDefinition())) def->m_bSelect = selected;
  const DWORD state = item->GetState();
  item->SetState(selected ? state | QVS_LVIS_SELECTED : state & ~QVS_LVIS_SELECTED);
}

}  // namespace

// A null handle clears the selection, while a non-null one that does not resolve is ignored.
// Selecting the selected item again does nothing: no scroll, no redraw, no notification.
void CQVSGridCtrl::SelectItem(QVSLISTITEM handle, UINT action, BOOL notify) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (handle != nullptr && item == nullptr) return;
  CQVSListItemLink* old = m_list.m_pSelected;
  if (item == old) return;
  if (old != nullptr) WriteSelect(old, false);
  // Set before scrolling and notifying, so that a host asking during the callback sees the new
  // selection.
  m_list.m_pSelected = item;
  if (item != nullptr) {
    WriteSelect(item, true);
    EnsureVisible(item);
  }
  const int mode = GetScrollMode();
  if (mode == 2) PostLayoutPass(1);
  // Both the old and the new item are drawn again.
  for (CQVSListItemLink* changed : {old, item}) {
    // One of the two is null when the selection starts from nothing or is cleared.
    if (changed == nullptr) continue;
    // In mode 2 a single update without an area serves both items, hence the break; in other modes
    // each item's own area is queued.
    if (mode == 2) {
      QueueUpdate(nullptr, TRUE, FALSE);
      break;
    }
    QueueUpdate(&changed->Area(), TRUE, FALSE);
  }
  // Comes last because the host may delete either item in the callback; neither is touched
  // afterwards.
  if (notify) Notify(QVS_LVN_SELCHANGED, action, old, item, nullptr);
}

void CQVSGridCtrl::EnsureVisible(QVSLISTITEM handle) {
  CQVSListItemLink* item = m_list.ItemOf(handle);
  if (item == nullptr) return;
  ScrollItemIntoView(item->Area(), kScrollMargin);
}
