// The menu exports: each turns the menu handle into the live menu and its
// item handles into live items of that menu before anything is read.
#include "skin/api/menu_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_list_exports.h"
#include "skin/api/qvs_types.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

// Null for a handle that names no live menu. ItemOf accepts that null, so exports that need only
// the item can nest the two calls and test once.
CQVSMenuCtrl* Menu(void* menu) { return QvsApiLiveCtrl<CQVSMenuCtrl>(menu); }

CQVSSet* LoadedSkin(void* skin) {
  auto* set = static_cast<CQVSSet*>(skin);
  // The pointer comes from the host and is only compared until the window manager confirms it as a
  // loaded skin. Callers must use the returned set and never the raw handle.
  return set != nullptr && g_qvsWndMang.IsSkinLoaded(set) ? set : nullptr;
}

// The live item of a handle that is listed in the menu; null for anything else.
CQVSMenuCtrlItem* ItemOf(CQVSMenuCtrl* menu, void* item) {
  // The raw handle goes to LiveAt before any member is read through it, because it may name an
  // item that has since been deleted.
  CQVSMenuCtrlItem* live = menu != nullptr ? CQVSMenuCtrlItem::LiveAt(item) : nullptr;
  // Being live is not enough: an item of another menu, a submenu included, fails the GetMenu()
  // comparison, and one without an owner is not listed anywhere.
  return live != nullptr && live->GetMenu() == menu && live->GetOwner() != nullptr ? live : nullptr;
}

// The conversion to the node base fixes which address the host sees. A null item stays null, so
// the results of GetItemAt and GetItemByText can be passed in untested.
void* HandleOf(CQVSMenuCtrlItem* item) { return static_cast<CQVListNode*>(item); }

void* InsertItem(void* menu, const wchar_t* itemTemplate, void* after, const wchar_t* textPart,
                 const wchar_t* text, const wchar_t* imagePart, const wchar_t* image,
                 const wchar_t* command) {
  CQVSMenuCtrl* control = Menu(menu);
  if (control == nullptr) return nullptr;
  // Only the end, the start or a live item of this menu is a place to insert after.
  auto* place = static_cast<CQVListNode*>(after);
  // QVLIST_HEAD and QVLIST_TAIL are markers and not items, so they are compared by value before
  // ItemOf gets to look at the handle. Without these tests ItemOf would be asked about them as if
  // they were items.
  if (place != nullptr && place != QVLIST_HEAD && place != QVLIST_TAIL && ItemOf(control, after) == nullptr)
    return nullptr;
  // `text` is passed twice on purpose: the first is the new item's id, the second, after
  // `textPart`, is the text shown.
  return HandleOf(
      control->InsertItem(0, itemTemplate, place, text, textPart, text, imagePart, image, command, nullptr));
}

int SetItemBool(void* menu, void* item, const wchar_t* name, int value) {
  CQVSMenuCtrlItem* at = ItemOf(Menu(menu), item);
  if (at == nullptr) return QVS_E_NOTFOUND;
  // Any nonzero value counts as true, so 1, 5 and -1 all set the property alike.
  const int code = at->SetPropBool(name, value != 0, 0, 0);
  return QvsApiRequestUpdate(code, at, 1);
}

}  // namespace

// --- menus ---

int qvsLoadMenu(void* skin, const wchar_t* menuName, const wchar_t* xmlPart, HWND owner, void** menu) {
  // This test has to come first because the next statement writes through the pointer. Clearing
  // `*menu` before the skin is looked up means every later failure leaves the host with null and
  // not an old handle.
  if (menu == nullptr) return QVS_E_NULLARG;
  *menu = nullptr;
  CQVSSet* set = LoadedSkin(skin);
  if (set == nullptr) return QVS_E_NULLSKIN;
  CQVSMenuCtrl* loaded = nullptr;
  const int code = g_qvsWndMang.LoadMenuW(set, menuName, xmlPart, owner, &loaded);
  // The handle is the address of the CQVSWndPxy base, and the untyped pointer keeps no record of
  // that. Whatever turns the handle back into a menu must start from the same base.
  if (code == QVS_OK) *menu = static_cast<CQVSWndPxy*>(loaded);
  return code;
}

int qvsLoadMenu(void* skin, const wchar_t* menuName, HWND owner, void** menu) {
  return qvsLoadMenu(skin, menuName, nullptr, owner, menu);
}

int qvsDeleteMenu(void* menu) {
  CQVSMenuCtrl* control = Menu(menu);
  if (control == nullptr) return QVS_E_NOTFOUND;
  // A submenu is turned away before the unique_ptr below takes the menu over; otherwise it would
  // be freed here while its item still owned it.
  if (control->GetParentMenu() != nullptr) return QVS_E_INVALIDARG;
  // The host's handle from qvsLoadMenu: the menu is its own until here.
  QvsFreeCtrlWindow(std::unique_ptr<CQVSMenuCtrl>(control));
  return QVS_OK;
}

int qvsTrackPopupMenu(void* menu, UINT /*flags*/, int x, int y, HWND owner, const RECT* /*rect*/) {
  CQVSMenuCtrl* control = Menu(menu);
  if (control == nullptr) return QVS_E_NOTFOUND;
  // QVS_OK says only that the handle named a live menu; nothing about how the menu was shown is
  // reported.
  control->Show(owner, x, y);
  return QVS_OK;
}

int qvsTrackPopupMenu(void* skin, const wchar_t* menuName, const wchar_t* xmlPart, UINT flags, int x, int y,
                      HWND owner, const RECT* avoid) {
  // Here the first argument is a skin and not a menu, and the host gets no menu handle back. The
  // argument count, 8 against 6, picks the overload.
  CQVSSet* set = LoadedSkin(skin);
  if (set == nullptr) return QVS_E_NULLSKIN;
  return g_qvsWndMang.TrackPopupMenu(set, menuName, xmlPart, flags, x, y, owner, avoid);
}

// --- items ---

void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, void* after, const wchar_t* textPart,
                        const wchar_t* text, const wchar_t* imagePart, const wchar_t* image,
                        const wchar_t* command) {
  return InsertItem(menu, itemTemplate, after, textPart, text, imagePart, image, command);
}

void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, const wchar_t* text, const wchar_t* image,
                        const wchar_t* command, void* after) {
  return InsertItem(menu, itemTemplate, after, nullptr, text, nullptr, image, command);
}

void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, const wchar_t* text, const wchar_t* command,
                        void* after) {
  return InsertItem(menu, itemTemplate, after, nullptr, text, nullptr, nullptr, command);
}

int qvsMenuGetItemCount(void* menu) {
  CQVSMenuCtrl* control = Menu(menu);
  // 0 means either an empty menu or a handle that names no live menu; the caller cannot tell them
  // apart from this value.
  return control != nullptr ? control->GetItemCount() : 0;
}

void* qvsMenuGetItem(void* menu, int index) {
  CQVSMenuCtrl* control = Menu(menu);
  return control != nullptr ? HandleOf(control->GetItemAt(index)) : nullptr;
}

void* qvsMenuGetItemByText(void* menu, const wchar_t* text) {
  CQVSMenuCtrl* control = Menu(menu);
  return control != nullptr ? HandleOf(control->GetItemByText(text)) : nullptr;
}

void* qvsMenuGetItemInst(void* menu, void* item) { return QvsApiItemElement(ItemOf(Menu(menu), item)); }

int qvsMenuSetItemProp(void* menu, void* item, const wchar_t* name, const wchar_t* value,
                       const wchar_t* part) {
  return QvsApiSetItemProp(ItemOf(Menu(menu), item), name, value, part);
}

int qvsMenuSetItemText(void* menu, void* item, const wchar_t* text, const wchar_t* part) {
  return QvsApiSetItemText(ItemOf(Menu(menu), item), text, part);
}

int qvsMenuSetItemIcon(void* menu, void* item, const wchar_t* image, const wchar_t* part) {
  return QvsApiSetItemProp(ItemOf(Menu(menu), item), L"src", image,
                           part != nullptr && *part != L'\0' ? part : L"icon");
}

int qvsMenuEnableItem(void* menu, void* item, int enable) {
  return SetItemBool(menu, item, L"enable", enable);
}

int qvsMenuCheckItem(void* menu, void* item, int check) { return SetItemBool(menu, item, L"check", check); }

int qvsMenuDeleteItem(void* menu, void* item) {
  CQVSMenuCtrl* control = Menu(menu);
  CQVSMenuCtrlItem* at = ItemOf(control, item);
  if (at == nullptr) return QVS_E_NOTFOUND;
  // `control` needs no test of its own: ItemOf answers null without a menu, so a found item proves
  // that the menu is there. The item's handle must not be used after this.
  control->RemoveItem(at, TRUE);
  return QVS_OK;
}
