// The popup menu: registration, creation, the item container and the item
// list (building items from templates, inserting, removing, searching).
// Showing and layout are in menu_wnd_show.cpp, mouse and keys in
// menu_wnd_input.cpp, the list-box messages in menu_wnd_lb.cpp.
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <cwchar>
#include <memory>
#include <unordered_set>

#include "platform/ui/window.h"
#include "skin/ctrlskins/menu_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/ctrlbase/new_instance.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

// The window class the menus are registered with, and the name IsMenuWindow compares against.
constexpr const wchar_t* kMenuClass = L"QVS_MENU";

// Holds the address of each menu object between its constructor and its destructor. Being a local
// static, the set is built on first use, whatever the order in which other globals are set up.
std::unordered_set<const CQVSMenuCtrl*>& LiveMenus() {
  static std::unordered_set<const CQVSMenuCtrl*> menus;
  return menus;
}

bool Named(const wchar_t* text) { return text != nullptr && *text != L'\0'; }

// The template of an item type when the entry names none.
const wchar_t* TemplateOfType(int type) {
  // A type without a case of its own, ordinary items included, uses the plain "item" template.
  switch (type) {
    case QVS_MI_SEPARATOR: return L"separator";
    case QVS_MI_SUBMENU: return L"submenu";
    case QVS_MI_CHECK: return L"checkitem";
    default: return L"item";
  }
}

// The instance position an item position stands for in the item container.
CQVSDrawElementInst* InstancePosition(CQVListNode* after) {
  // QVLIST_HEAD and QVLIST_TAIL are marker values, not nodes, so they must be sorted out before
  // FromNode is applied. Null means the end, as it does for the item list in CreateNewItem; both
  // mappings have to agree or the drawn order and the list order drift apart.
  if (after == nullptr || after == QVLIST_TAIL) return QvPosCode<CQVSDrawElementInst>(QV_POS_LAST_VALUE);
  if (after == QVLIST_HEAD) return QvPosCode<CQVSDrawElementInst>(QV_POS_FIRST_VALUE);
  return CQVSMenuCtrlItem::FromNode(after);
}

}  // namespace

BOOL IsMenuWindow(HWND hwnd) {
  if (hwnd == nullptr) return FALSE;
  wchar_t cls[1024] = {};
  // The call returns zero on failure, for instance for a window that no longer exists, and the
  // answer is then no.
  if (GetClassNameW(hwnd, cls, 1023) == 0) return FALSE;
  // Windows treats class names without regard to case, and so does this comparison.
  return wcscasecmp(cls, kMenuClass) == 0;
}

CQVSMenuCtrl::CQVSMenuCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren, CQVSMenuCtrl* parentMenu,
                           CQVSMenuCtrlItem* owningItem)
    : CQVSCtrlBase(set, hwnd, skinChildren), m_pParentMenu(parentMenu), m_pOwningItem(owningItem) {
  // Entered here and taken out first thing in the destructor, so IsLiveMenu already says no while
  // a menu is being torn down.
  LiveMenus().insert(this);
}

CQVSMenuCtrl::~CQVSMenuCtrl() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::~CQVSMenuCtrl", __LINE__, L"IN\n");
  LiveMenus().erase(this);
  // A window still skinned with this object lets go of it first: its tree
  // frees the items (and their submenus) while the menu is whole.
  // (A panel that owns the menu has let go of it before deleting it.)
  if (GetPanel() != nullptr && m_hWnd != nullptr && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  // Covers the case where no window was destroyed above; after that the lists are empty already
  // and this changes nothing.
  ForgetItems();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::~CQVSMenuCtrl", __LINE__, L"OUT\n");
}

// Only the address is looked up and the object is not read, so a pointer to a menu that has since
// been deleted may be asked about. A new menu at the same address would answer yes.
BOOL CQVSMenuCtrl::IsLiveMenu(const CQVSMenuCtrl* menu) { return LiveMenus().count(menu) != 0; }

int CQVSMenuCtrl::RegisterClassW() {
  return QvsRegisterKindClass(kMenuClass, L"CQVSMenuCtrl::RegisterClassW",
                              L"register menu control class window failed=%d\n") != 0;
}

int CQVSMenuCtrl::CreateMenu(CQVSSet* set, HWND owner, CQVSMenuCtrl** out) {
  // The result is cleared before anything can fail, so after an error the caller holds null rather
  // than an old value.
  if (out != nullptr) *out = nullptr;
  if (out == nullptr) return QVS_E_NULLARG;
  // Until release() below, the unique_ptr owns the menu, so a failed Create frees it on return.
  auto menu = std::make_unique<CQVSMenuCtrl>(set, nullptr, FALSE);
  const int code = menu->Create(set, nullptr, owner);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"CQVSMenuCtrl::CreateMenu", __LINE__,
                   L"create menu control failed:%d\n", code);
    return code;
  }
  // Set only after creation succeeded: from here on the menu owns itself and the caller gets a
  // pointer it must not delete.
  menu->SetOwnsSelf(TRUE);
  // The menu frees itself when its chain ends (DestroySelf).
  *out = menu.release();
  return QVS_OK;
}

std::unique_ptr<CQVSWndPxy> CQVSMenuCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSMenuCtrl>(set, hwnd, skinChildren);
}

int CQVSMenuCtrl::Create(CQVSSet* set, const wchar_t* skinName, HWND owner) {
  const RECT empty{};
  // The child style passed here does not survive: the long overload turns it into a popup style.
  return Create(set, nullptr, skinName, L"qvsmenuctrl", WS_CHILD, WS_EX_TOOLWINDOW, &empty, owner, nullptr);
}

int CQVSMenuCtrl::Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName,
                         const wchar_t* windowName, DWORD style, DWORD exStyle, const RECT* rect, HWND parent,
                         HMENU menuOrId) {
  RegisterClassW();
  // The owner gets the menu's messages; the window itself has no parent.
  m_hwndNotify = parent;
  // WS_CHILD and WS_POPUP exclude each other, so one is removed as the other is added. WS_VISIBLE
  // goes as well, so the window is created hidden.
  style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  return CQVSCtrlBase::Create(set, pxyId, skinName, windowName, style, exStyle | WS_EX_TOOLWINDOW, rect,
                              nullptr, menuOrId);
}

// Null when the control's skin is of another kind or missing; callers check for it and then do
// without the skin's entries and default sizes.
CQVSMenuInfo* CQVSMenuCtrl::MenuSkin() { return dynamic_cast<CQVSMenuInfo*>(GetSkinCtrl()); }

void CQVSMenuCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  // A second call finds m_pLayout set and adds nothing twice. FreeSkinInst clears it, so a menu
  // that is skinned again builds its container and items anew.
  if (m_pInstance == nullptr || m_pLayout != nullptr) return;
  // The item container: one column stacking from the top.
  auto def = std::make_unique<CQVSDrawElementLineLearLayout>(0, GetSkinSet());
  def->SetIdText(L"layout");
  def->SetNameText(L"layout");
  def->PutPropText(L"left", L"0", L"API", nullptr);
  def->PutPropText(L"top", L"0", L"API", nullptr);
  def->PutPropText(L"width", L"0", L"API", nullptr);
  def->PutPropText(L"height", L"0", L"API", nullptr);
  auto layout =
      std::make_unique<CQVSDrawElementLineLearLayoutInst>(def.get(), GetSkinCtrl(), m_pInstance, nullptr);
  // The plain pointer is taken before ownership moves to the instance tree. It must be set before
  // the entries are added, because CreateNewItem refuses to work without a layout.
  m_pLayout = layout.get();
  m_pInstance->AddChildInstance(std::move(layout), nullptr, TRUE);
  SetContentInstance(m_pLayout);
  // A submenu shows its item's entries, a menu the entries of its skin.
  const CQVList2* entries = nullptr;
  // The owning item comes first: a submenu with no entries stays empty and does not fall back to
  // the skin's list.
  if (m_pOwningItem != nullptr) {
    entries = &m_pOwningItem->GetInfo().m_subItems;
  } else if (CQVSMenuInfo* skin = MenuSkin()) {
    entries = &skin->m_items;
  }
  if (entries == nullptr) return;
  // Each entry is added with a null position, that is at the end, so the items keep the order of
  // the entries.
  for (CQVListNode* node = entries->GetHead(); node != nullptr; node = node->GetNext())
    AddItemFromInfo(*static_cast<const CQVSMenuItemInfo*>(node), nullptr);
}

int CQVSMenuCtrl::FreeSkinInst() {
  // The tree frees the items: they leave the list first, so none calls back.
  ForgetItems();
  // The container belongs to the tree that the base class frees next, so the pointer is dropped
  // beforehand.
  m_pLayout = nullptr;
  return CQVSCtrlBase::FreeSkinInst();
}

// Drops the menu's references to its items without freeing them, which is the instance tree's
// part. The list and the item pointers are cleared together, so none of them outlives the items.
void CQVSMenuCtrl::ForgetItems() {
  m_items.RemoveAll();
  m_pFirstVisible = m_pLastVisible = m_pHotItem = m_pPressedItem = nullptr;
  m_bIndexesValid = FALSE;
}

int CQVSMenuCtrl::LoadMenuW(const wchar_t* menu) {
  CQVSSet* set = GetSkinSet();
  CQVSResMenu* resource = set != nullptr && menu != nullptr ? set->FindMenu(menu) : nullptr;
  if (resource == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::LoadMenuW", __LINE__,
                   L"cannot find menu resource:%s\n", menu != nullptr ? menu : L"");
    return QVS_E_NOTFOUND;
  }
  // Entries are added behind the items already there. Empty slots are skipped, and an entry whose
  // item cannot be made does not stop the rest or change the result.
  for (const auto& entry : resource->m_items)
    if (entry) AddItemFromInfo(*entry, nullptr);
  return QVS_OK;
}

// Packs the arguments into a description and takes the same path as entries from a skin or
// resource, so all items are built alike. Null strings are taken as empty.
CQVSMenuCtrlItem* CQVSMenuCtrl::InsertItem(int type, const wchar_t* itemTemplate, CQVListNode* after,
                                           const wchar_t* id, const wchar_t* textElement, const wchar_t* text,
                                           const wchar_t* iconElement, const wchar_t* icon,
                                           const wchar_t* command, const wchar_t* tooltip) {
  CQVSMenuItemInfo info;
  info.m_nType = type;
  info.m_strId.Assign(id != nullptr ? id : L"");
  info.m_strText.Assign(text != nullptr ? text : L"");
  info.m_strIcon.Assign(icon != nullptr ? icon : L"");
  info.m_strCommand.Assign(command != nullptr ? command : L"");
  // Names that are null or empty stay unset, which lets AddItemFromInfo choose the template by
  // type and the elements "text" and "icon".
  if (Named(itemTemplate)) info.m_strTemplate.Assign(itemTemplate);
  if (Named(textElement)) info.m_strTextElement.Assign(textElement);
  if (Named(iconElement)) info.m_strIconElement.Assign(iconElement);
  CQVSMenuCtrlItem* item = AddItemFromInfo(info, after);
  // The tooltip is not passed through the description, so it is set on the finished item.
  if (item != nullptr && tooltip != nullptr) item->SetProp(L"tooltip", tooltip, nullptr, 0);
  return item;
}

// Creates the item from its template, then fills it from the description. For example, a
// QVS_MI_CHECK entry that names no template is built from "checkitem". Returns null, with nothing
// added, when CreateNewItem fails.
CQVSMenuCtrlItem* CQVSMenuCtrl::AddItemFromInfo(const CQVSMenuItemInfo& info, CQVListNode* after) {
  const wchar_t* name =
      !info.m_strTemplate.IsEmpty() ? info.m_strTemplate.GetString() : TemplateOfType(info.m_nType);
  CQVSMenuCtrlItem* item = CreateNewItem(name, info.m_strId.GetString(), after);
  if (item == nullptr) return nullptr;
  // The text shows in the element the entry names, else in the template's "text".
  item->SetTextElement(!info.m_strTextElement.IsEmpty() ? info.m_strTextElement.GetString() : L"text");
  if (!info.m_strText.IsEmpty()) item->SetText(info.m_strText.GetString(), nullptr, 0);
  if (!info.m_strIcon.IsEmpty()) {
    item->SetItemImage(info.m_strIcon.GetString(),
                       !info.m_strIconElement.IsEmpty() ? info.m_strIconElement.GetString() : L"icon");
  }
  if (!info.m_strCommand.IsEmpty()) item->SetProp(L"command", info.m_strCommand.GetString(), nullptr, 0);
  // Unlike the strings above, these two are written for every item, so the description overrides
  // whatever the template says.
  item->SetPropBool(L"enable", info.m_bEnable, 0, 0);
  item->SetPropBool(L"check", info.m_bCheck, 0, 0);
  // The item keeps the description itself; a submenu opened from it reads its entries from there
  // in OnInitSkin.
  info.CopyTo(&item->Info());
  RelayoutOnContentChanged();
  return item;
}

// Checks the template step by step before anything is built, so a bad one is logged and leaves
// tree and list untouched. Then it makes the item, sizes it, and enters it in both the instance
// tree and the item list at the same position.
CQVSMenuCtrlItem* CQVSMenuCtrl::CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id,
                                              CQVListNode* after) {
  CQVSSet* set = GetSkinSet();
  const wchar_t* name = itemTemplate != nullptr ? itemTemplate : L"";
  if (set == nullptr || m_pInstance == nullptr || m_pLayout == nullptr) return nullptr;
  CQVSDrawElement* def = set->FindCtrlElement(m_pInstance->GetCtrlDef(), name, 0);
  if (def == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::CreateNewItem", __LINE__,
                   L"cannot find item template:template=%s\n", name);
    return nullptr;
  }
  auto* group = dynamic_cast<CQVSDrawElementGroup*>(def);
  if (group == nullptr || !def->IsGroup()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::CreateNewItem", __LINE__,
                   L"find item template but not a group element:template=%s\n", name);
    return nullptr;
  }
  // A template must name a window description and that must be a control definition, because the
  // item is constructed with it. The checks that follow tell apart a missing name, a name that
  // leads nowhere and one of the wrong kind.
  if (group->m_strWindow.IsEmpty()) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::CreateNewItem", __LINE__,
                   L"cannot find template window describe:template=%s\n", name);
    return nullptr;
  }
  CQVSObject* window = group->GetWindowDef();
  if (window == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::CreateNewItem", __LINE__,
                   L"cannot find template window describe:template=%s, ctrlid=%u\n", name,
                   static_cast<unsigned>(group->GetWindowId()));
    return nullptr;
  }
  if (dynamic_cast<CQVSCtrl*>(window) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::CreateNewItem", __LINE__,
                   L"invalid item template window describe:template=%s\n", name);
    return nullptr;
  }
  auto made = std::make_unique<CQVSMenuCtrlItem>(this, id, def, GetSkinCtrl(), m_pInstance, window);
  // Kept because ownership moves into the tree further down, while the list and the caller still
  // need the item.
  CQVSMenuCtrlItem* item = made.get();
  CQVSDrawElement* own = item->GetDefinition();
  // The copy is an item, not a template; it stands where the layout puts it.
  own->SetLayoutField(&own->m_bTemplate, 0);
  own->SetLayoutBits(0, 0x4000ull);
  int height = 0;
  // A height fixed by the template is kept and flagged as the item's own; otherwise the skin's
  // item height is written in. A skin of another kind leaves the height as it is.
  if (own->GetFixedHeight(&height)) {
    item->SetSizeFlags(item->GetSizeFlags() | QVS_MIF_OWNHEIGHT);
  } else if (CQVSMenuInfo* skin = MenuSkin()) {
    own->SetLayoutField(&own->m_height, skin->m_itemHeight);
    own->SetLayoutBits(0x200, 0);
  }
  if (own->GetFixedWidth(nullptr)) {
    // Width follows the same rule, except that a skin width of zero or less counts as none given,
    // and the item's width then stays open.
    item->SetSizeFlags(item->GetSizeFlags() | QVS_MIF_OWNWIDTH);
  } else if (CQVSMenuInfo* skin = MenuSkin(); skin != nullptr && skin->m_itemWidth.m_scaled > 0) {
    own->SetLayoutField(&own->m_width, skin->m_itemWidth);
    own->SetLayoutBits(0x100, 0);
  }
  own->PutPropText(L"left", L"0", L"API", nullptr);
  own->PutPropText(L"top", L"0", L"API", nullptr);
  QvsAttachNewInstance(set, std::move(made), m_pLayout, InstancePosition(after), 1);
  if (after == nullptr || after == QVLIST_TAIL)
    m_items.AddTail(item);
  else if (after == QVLIST_HEAD)
    m_items.AddHead(item);
  else
    m_items.InsertAfter(item, after);
  // Items behind the new one have moved up by one, so the stored indexes are stale until
  // UpdateIndexes runs.
  m_bIndexesValid = FALSE;
  return item;
}

void CQVSMenuCtrl::RemoveItem(CQVSMenuCtrlItem* item, BOOL destroy) {
  // Accepts only an item that is in this menu's list at the moment, so one from another menu or
  // one already removed is ignored.
  if (item == nullptr || item->GetOwner() != &m_items) return;
  if (m_pFirstVisible == item) m_pFirstVisible = nullptr;
  if (m_pLastVisible == item) m_pLastVisible = nullptr;
  if (m_pPressedItem == item) m_pPressedItem = nullptr;
  // Done while the item is still listed and whole, since clearing the hot item works on it and its
  // submenu. The owner is then told that the selection changed.
  if (m_pHotItem == item) {
    // Cleared as any hot item is: its submenu closes and hands the focus back.
    SetHotItem(nullptr, FALSE, FALSE);
    SendCommand(GetDlgCtrlID(m_hWnd), LBN_SELCHANGE);
  }
  // The item leaves the list before its instance is freed, in the same order as in FreeSkinInst.
  m_items.Remove(item);
  m_bIndexesValid = FALSE;
  // Without destroy the item only leaves the list; its instance stays in the tree.
  if (destroy && m_pInstance != nullptr) m_pInstance->RemoveInstance(item);
  RelayoutOnContentChanged();
}

void CQVSMenuCtrl::DeleteAllItems() {
  // Takes the head until the list is empty, as each round frees the node it looked at. The layout
  // is renewed once at the end instead of once per item, as RemoveItem would do.
  while (CQVListNode* node = m_items.GetHead()) {
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    m_items.Remove(item);
    if (m_pInstance != nullptr) m_pInstance->RemoveInstance(item);
  }
  ForgetItems();
  RelayoutOnContentChanged();
}

// Compares the whole text without regard to case and returns the first match in list order, so
// later items with the same text are not found this way.
CQVSMenuCtrlItem* CQVSMenuCtrl::GetItemByText(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    if (wcscasecmp(item->GetItemText().GetString(), text) == 0) return item;
  }
  return nullptr;
}

CQVSMenuCtrlItem* CQVSMenuCtrl::GetItemAt(int index) {
  if (index < 0 || index >= m_items.GetCount()) return nullptr;
  // Walks from the head, so the cost grows with the index.
  return CQVSMenuCtrlItem::FromNode(CQVList2::GetNodeAt(m_items.GetHead(), index));
}

void CQVSMenuCtrl::UpdateIndexes() {
  // Numbers are given only when someone asks. Adding, removing or forgetting items just clears the
  // flag, so filling a menu does not renumber it for each item.
  if (m_bIndexesValid) return;
  int index = 0;
  for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext())
    CQVSMenuCtrlItem::FromNode(node)->SetIndex(index++);
  m_bIndexesValid = TRUE;
}

int CQVSMenuCtrl::GetItemIndex(CQVSMenuCtrlItem* item) {
  // An item that is not in this menu's list has no index here, and its stored number might stem
  // from an earlier place.
  if (item == nullptr || item->GetOwner() != &m_items) return -1;
  UpdateIndexes();
  return item->GetIndex();
}

// Looks for the text anywhere inside an item's text, with case counting, unlike GetItemByText. An
// empty text matches the first item tried.
int CQVSMenuCtrl::FindString(int start, const wchar_t* text) {
  const int count = m_items.GetCount();
  // A negative start begins at the first item and one past the end finds nothing. In an empty menu
  // the loop does not run, so there is no division by a zero count.
  if (text == nullptr || start >= count) return -1;
  if (start < 0) start = 0;
  for (int step = 0; step < count; ++step) {
    // The search wraps around and tries each item once, the start itself first: with five items
    // and start 3 the order is 3, 4, 0, 1, 2.
    const int index = (start + step) % count;
    CQVSMenuCtrlItem* item = GetItemAt(index);
    if (item != nullptr && wcsstr(item->GetItemText().GetString(), text) != nullptr) return index;
  }
  return -1;
}
