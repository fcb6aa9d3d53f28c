// Editing menus: adding, changing and removing items, their info records,
// their state (enabled, checked, radio, default, highlighted) and look-ups.
#include <algorithm>
#include <cstddef>

#include "platform/ui/controls/menu_internal.h"

using namespace ui::internal;

namespace {

using Guard = std::lock_guard<std::mutex>;

// Masks a caller's state down to the bits an item may hold. MFS_GRAYED is 0x3, so it covers both
// MF_GRAYED and MF_DISABLED.
constexpr UINT kStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
constexpr UINT kTypeBits = MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK |
                           MFT_SEPARATOR | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;

// The item the Append/Insert/Modify flags describe; false for a bad submenu.
bool ItemFromFlags(UINT flags, UINT_PTR idOrMenu, LPCWSTR content, MenuItem* item) {
  *item = MenuItem{};
  // MFT_RADIOCHECK and MFT_RIGHTORDER are left out because in these flags their bits mean
  // MF_USECHECKBITMAPS and MF_SYSMENU. MF_POPUP is not stored either: a non-null sub marks a popup
  // item, and GetMenuState adds the flag back.
  item->type = flags & (MFT_BITMAP | MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_SEPARATOR |
                        MFT_RIGHTJUSTIFY);
  item->state = flags & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
  item->id = static_cast<UINT>(idOrMenu);
  if ((flags & MF_POPUP) != 0) {
    item->sub = reinterpret_cast<HMENU>(idOrMenu);
    // Uses the menu table, so the caller must hold MenuLock. On failure *item is already partly
    // filled and must be thrown away.
    if (FindMenuLocked(item->sub) == nullptr) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return false;
    }
  }
  // The flags decide how content is read, and the order matters: owner-draw data first, then a
  // bitmap handle, then text. Only text is copied; the other two are stored as plain values and
  // never read as a string.
  if ((flags & MF_OWNERDRAW) != 0) {
    item->data = reinterpret_cast<ULONG_PTR>(content);
  } else if ((flags & MF_BITMAP) != 0) {
    item->bitmap = reinterpret_cast<HBITMAP>(const_cast<LPWSTR>(content));
  } else if ((flags & MF_SEPARATOR) == 0 && content != nullptr) {
    item->text = content;
  }
  // A separator carries no command, so whatever id the caller passed is dropped.
  if ((flags & MF_SEPARATOR) != 0) item->id = 0;
  return true;
}

// The position of a new item: an index (past the end appends) or before the
// item with the command, in the menu that holds it.
Menu* InsertionPoint(Menu& menu, UINT position, bool byPosition, size_t* at) {
  // An index past the end is clamped: 9 in a menu of 3 items gives 3, which is the end. A position
  // of -1 appends even when the caller asked for a command id.
  if (byPosition || position == static_cast<UINT>(-1)) {
    *at = std::min<size_t>(position, menu.items.size());
    return &menu;
  }
  Menu* owner = nullptr;
  int index = 0;
  // The command may be found in a submenu. The new item then goes into that submenu, so callers
  // must insert into the returned menu and not the one they passed in.
  if (FindItemLocked(menu, position, false, &owner, &index) == nullptr) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return nullptr;
  }
  *at = static_cast<size_t>(index);
  return owner;
}

// Finds the item, setting the right error when the menu or the item is missing.
MenuItem* ItemOrError(HMENU hMenu, UINT item, bool byPosition, Menu** owner = nullptr,
                      int* position = nullptr) {
  // The answer points into a menu's item vector. It is valid only while MenuLock is held and until
  // that vector is changed.
  Menu* m = GetMenuLocked(hMenu);
  if (m == nullptr) return nullptr;
  MenuItem* it = FindItemLocked(*m, item, byPosition, owner, position);
  if (it == nullptr) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return it;
}

// Also accepts a record that ends just before hbmpItem, its last field. With 8-byte pointers that
// is 72 bytes, against 80 for the full record.
bool InfoSizeOk(UINT cbSize) { return cbSize >= offsetof(MENUITEMINFOW, hbmpItem); }

bool ApplyInfo(MenuItem& item, const MENUITEMINFOW& info) {
  const UINT mask = info.fMask;
  // Checked before anything is written, so a bad submenu handle leaves the item as it was. A null
  // handle is allowed and takes the submenu off the item.
  if ((mask & MIIM_SUBMENU) != 0 && info.hSubMenu != nullptr && FindMenuLocked(info.hSubMenu) == nullptr) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  // MIIM_TYPE replaces type, text and bitmap as a unit: both contents are cleared first, so the
  // item never keeps text or a bitmap from its former type. dwTypeData is read as a string or as a
  // bitmap handle, depending on fType.
  if ((mask & MIIM_TYPE) != 0) {
    item.type = info.fType & kTypeBits;
    item.text.clear();
    item.bitmap = nullptr;
    if ((info.fType & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)) == 0 && info.dwTypeData != nullptr) {
      item.text = info.dwTypeData;
    } else if ((info.fType & MFT_BITMAP) != 0) {
      item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
    }
  }
  // MIIM_FTYPE cannot turn an item into a bitmap or back: the item's own MFT_BITMAP bit is kept
  // and the caller's ignored. A type of 0x004 with fType 0x800 gives 0x804, while a type of 0 with
  // fType 0x204 gives 0x200.
  if ((mask & MIIM_FTYPE) != 0) item.type = (item.type & MFT_BITMAP) | (info.fType & kTypeBits & ~MFT_BITMAP);
  if ((mask & MIIM_STRING) != 0) item.text = info.dwTypeData != nullptr ? info.dwTypeData : L"";
  if ((mask & MIIM_BITMAP) != 0) item.bitmap = info.hbmpItem;
  // Replaces the whole state, so a bit the caller leaves out is cleared.
  if ((mask & MIIM_STATE) != 0) item.state = info.fState & kStateBits;
  if ((mask & MIIM_ID) != 0) item.id = info.wID;
  // Only the handle changes. Unlike ModifyMenuW, this does not destroy the submenu that was there
  // before.
  if ((mask & MIIM_SUBMENU) != 0) item.sub = info.hSubMenu;
  if ((mask & MIIM_CHECKMARKS) != 0) {
    item.checked = info.hbmpChecked;
    item.unchecked = info.hbmpUnchecked;
  }
  if ((mask & MIIM_DATA) != 0) item.data = info.dwItemData;
  return true;
}

// Copies text into a caller's buffer of cch characters; answers the characters copied.
UINT CopyText(const std::wstring& text, LPWSTR buffer, UINT cch) {
  // A zero cch has to stop here, as cch - 1 would wrap around to a huge count.
  if (buffer == nullptr || cch == 0) return 0;
  // One character is kept for the terminator: "Options" into a buffer of 5 copies "Opti" and a
  // NUL, and answers 4.
  const size_t n = std::min<size_t>(text.size(), cch - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = L'\0';
  return static_cast<UINT>(n);
}

}  // namespace

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  // Position -1 is the largest UINT, which InsertionPoint clamps to the end. MF_BYPOSITION is not
  // among the bits ItemFromFlags stores, so adding it does not alter the item.
  return InsertMenuW(hMenu, static_cast<UINT>(-1), uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  Guard lock(MenuLock());
  Menu* m = GetMenuLocked(hMenu);
  if (m == nullptr) return FALSE;
  MenuItem item;
  // The item is built and the place found before the menu is touched, so either failure leaves it
  // unchanged.
  if (!ItemFromFlags(uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  size_t at = 0;
  Menu* target = InsertionPoint(*m, uPosition, (uFlags & MF_BYPOSITION) != 0, &at);
  if (target == nullptr) return FALSE;
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
  Guard lock(MenuLock());
  MenuItem* it = ItemOrError(hMnu, uPosition, (uFlags & MF_BYPOSITION) != 0);
  if (it == nullptr) return FALSE;
  // The replacement starts from defaults, so state, check bitmaps and text that the new flags
  // don't supply are lost. It is built before the old item is touched, so a bad submenu handle
  // changes nothing. Passing the item's present submenu again keeps that submenu alive.
  MenuItem item;
  if (!ItemFromFlags(uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  // A submenu the item leaves goes with it.
  if (it->sub != nullptr && it->sub != item.sub) DestroyMenuLocked(it->sub);
  *it = std::move(item);
  return TRUE;
}

static BOOL TakeItem(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroySub) {
  Guard lock(MenuLock());
  Menu* owner = nullptr;
  int position = 0;
  MenuItem* it = ItemOrError(hMenu, uPosition, (uFlags & MF_BYPOSITION) != 0, &owner, &position);
  if (it == nullptr) return FALSE;
  // Read before the erase, which leaves the item pointer dangling.
  const HMENU sub = it->sub;
  owner->items.erase(owner->items.begin() + position);
  // Keeps the highlight on the same item. With item 4 selected, removing 2 moves it to 3, removing
  // 4 clears it to -1, and removing 5 changes nothing. A selection of -1 is below every position
  // and stays.
  if (owner->selected >= position) owner->selected = owner->selected == position ? -1 : owner->selected - 1;
  if (destroySub && sub != nullptr) DestroyMenuLocked(sub);
  return TRUE;
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  return TakeItem(hMenu, uPosition, uFlags, false);
}
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return TakeItem(hMenu, uPosition, uFlags, true); }

BOOL InsertMenuItemW(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOW lpmi) {
  if (lpmi == nullptr || !InfoSizeOk(lpmi->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard lock(MenuLock());
  Menu* m = GetMenuLocked(hmenu);
  if (m == nullptr) return FALSE;
  // Starts from a default item, so fields the mask doesn't name keep their defaults, such as id 0
  // and empty text.
  MenuItem added;
  if (!ApplyInfo(added, *lpmi)) return FALSE;
  size_t at = 0;
  Menu* target = InsertionPoint(*m, item, fByPosition != FALSE, &at);
  if (target == nullptr) return FALSE;
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  return TRUE;
}

BOOL SetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOW lpmii) {
  if (lpmii == nullptr || !InfoSizeOk(lpmii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard lock(MenuLock());
  MenuItem* it = ItemOrError(hmenu, item, fByPositon != FALSE);
  if (it == nullptr) return FALSE;
  // Works on a copy, so fields outside the mask carry over and a failed ApplyInfo leaves the
  // stored item alone.
  MenuItem changed = *it;
  if (!ApplyInfo(changed, *lpmii)) return FALSE;
  *it = std::move(changed);
  return TRUE;
}

BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii) {
  if (lpmii == nullptr || !InfoSizeOk(lpmii->cbSize)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard lock(MenuLock());
  const MenuItem* it = ItemOrError(hmenu, item, fByPosition != FALSE);
  if (it == nullptr) return FALSE;
  const UINT mask = lpmii->fMask;
  if ((mask & (MIIM_TYPE | MIIM_FTYPE)) != 0) lpmii->fType = it->type;
  if ((mask & MIIM_TYPE) != 0) {
    if ((it->type & MFT_BITMAP) != 0) {
      // For a bitmap item dwTypeData is overwritten with the handle itself, and cch is not set.
      lpmii->dwTypeData = reinterpret_cast<LPWSTR>(it->bitmap);
    } else if ((it->type & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0) {
      // Allows a two-step query: with a null buffer cch answers the length without the terminator,
      // so "Open" gives 4 and the second call needs room for 5. With a buffer, cch goes in as its
      // size and comes out as the characters copied.
      lpmii->cch = lpmii->dwTypeData == nullptr ? static_cast<UINT>(it->text.size())
                                                : CopyText(it->text, lpmii->dwTypeData, lpmii->cch);
    }
  }
  if ((mask & MIIM_STRING) != 0) {
    lpmii->cch = lpmii->dwTypeData == nullptr ? static_cast<UINT>(it->text.size())
                                              : CopyText(it->text, lpmii->dwTypeData, lpmii->cch);
  }
  // A shorter record has no hbmpItem, and writing it would go past the end of the caller's memory.
  if ((mask & MIIM_BITMAP) != 0 && lpmii->cbSize >= sizeof(MENUITEMINFOW)) lpmii->hbmpItem = it->bitmap;
  if ((mask & MIIM_STATE) != 0) lpmii->fState = it->state;
  if ((mask & MIIM_ID) != 0) lpmii->wID = it->id;
  if ((mask & MIIM_SUBMENU) != 0) lpmii->hSubMenu = it->sub;
  if ((mask & MIIM_CHECKMARKS) != 0) {
    lpmii->hbmpChecked = it->checked;
    lpmii->hbmpUnchecked = it->unchecked;
  }
  if ((mask & MIIM_DATA) != 0) lpmii->dwItemData = it->data;
  return TRUE;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  Guard lock(MenuLock());
  MenuItem* it = ItemOrError(hMenu, uIDEnableItem, (uEnable & MF_BYPOSITION) != 0);
  if (it == nullptr) return static_cast<UINT>(-1);
  const UINT previous = it->state & MFS_GRAYED;
  // Both low bits are replaced together, so MF_ENABLED (0) clears grayed and disabled alike. A
  // checked, grayed item (0x9) given MF_ENABLED answers 1 and is left at 0x8.
  it->state = (it->state & ~MFS_GRAYED) | (uEnable & MFS_GRAYED);
  return previous;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  Guard lock(MenuLock());
  MenuItem* it = ItemOrError(hMenu, uIDCheckItem, (uCheck & MF_BYPOSITION) != 0);
  if (it == nullptr) return static_cast<DWORD>(-1);
  // Answers MF_CHECKED or 0, so -1 can only mean a missing item.
  const DWORD previous = it->state & MFS_CHECKED;
  it->state = (it->state & ~MFS_CHECKED) | (uCheck & MFS_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  Guard lock(MenuLock());
  const bool byPosition = (flags & MF_BYPOSITION) != 0;
  Menu* firstOwner = nullptr;
  Menu* lastOwner = nullptr;
  int from = 0;
  int to = 0;
  if (ItemOrError(hmenu, first, byPosition, &firstOwner, &from) == nullptr ||
      ItemOrError(hmenu, last, byPosition, &lastOwner, &to) == nullptr) {
    return FALSE;
  }
  // By command the two ends may be found in different submenus; a group must lie within one menu,
  // with its first item not after its last.
  if (firstOwner != lastOwner || from > to) return FALSE;
  bool found = false;
  for (int i = from; i <= to; ++i) {
    MenuItem& it = firstOwner->items[static_cast<size_t>(i)];
    // The loop runs over positions even for command ids, so the ids between first and last need
    // not be in order. For positions 2 to 4, a check of 3 marks item 3 and unchecks 2 and 4. A
    // check of 7 matches none: all three end up unchecked and the answer is FALSE.
    const bool chosen = byPosition ? static_cast<UINT>(i) == check : it.id == check;
    if (chosen) {
      it.type |= MFT_RADIOCHECK;
      it.state |= MFS_CHECKED;
      found = true;
    } else {
      // Only the check goes; an item chosen earlier keeps its MFT_RADIOCHECK type.
      it.state &= ~MFS_CHECKED;
    }
  }
  return found ? TRUE : FALSE;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  Guard lock(MenuLock());
  const MenuItem* it = ItemOrError(hMenu, uId, (uFlags & MF_BYPOSITION) != 0);
  if (it == nullptr) return static_cast<UINT>(-1);
  const UINT flags = it->type | it->state;
  if (it->sub == nullptr) return flags;
  const Menu* sub = FindMenuLocked(it->sub);
  const UINT count = sub != nullptr ? static_cast<UINT>(sub->items.size()) : 0;
  // The flags are cut to their low byte so that higher ones, such as MFS_DEFAULT, don't mix with
  // the count. A checked popup item with 3 entries gives 0x300 | 0x18 = 0x318. A submenu handle
  // that is no longer live counts as 0 entries.
  return (count << 8) | ((flags | MF_POPUP) & 0xFF);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos) {
  Guard lock(MenuLock());
  Menu* m = GetMenuLocked(hMenu);
  if (m == nullptr) return FALSE;
  // Clearing first keeps at most one default per menu. It also means that when the item isn't
  // found, the former default is already gone. An item of -1 asks for the clearing alone.
  for (MenuItem& it : m->items) it.state &= ~MFS_DEFAULT;
  if (uItem == static_cast<UINT>(-1)) return TRUE;
  for (size_t i = 0; i < m->items.size(); ++i) {
    // Searches this menu's own items only, not its submenus. Here fByPos is a plain yes or no, not
    // MF_BYPOSITION.
    if (fByPos != 0 ? i == uItem : m->items[i].id == uItem) {
      m->items[i].state |= MFS_DEFAULT;
      return TRUE;
    }
  }
  SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return FALSE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags) {
  constexpr UINT kUseDisabled = 0x0001;  // GMDI_USEDISABLED
  Guard lock(MenuLock());
  const Menu* m = GetMenuLocked(hMenu);
  if (m == nullptr) return static_cast<UINT>(-1);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if ((it.state & MFS_DEFAULT) == 0) continue;
    // A grayed or disabled default counts as none unless the caller asks for it. The search ends
    // here and doesn't look for another.
    if ((it.state & MFS_GRAYED) != 0 && (gmdiFlags & kUseDisabled) == 0) return static_cast<UINT>(-1);
    return fByPos != 0 ? static_cast<UINT>(i) : it.id;
  }
  return static_cast<UINT>(-1);
}

int GetMenuItemCount(HMENU hMenu) {
  Guard lock(MenuLock());
  const Menu* m = GetMenuLocked(hMenu);
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  Guard lock(MenuLock());
  const Menu* m = GetMenuLocked(hMenu);
  // A bad position answers -1 without setting an error; only a bad menu handle sets one.
  if (m == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size()) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<size_t>(nPos)];
  // A popup item made with MF_POPUP has its submenu's handle number as id, which is no command, so
  // it is not given out.
  return it.sub != nullptr ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  Guard lock(MenuLock());
  const Menu* m = GetMenuLocked(hMenu);
  if (m == nullptr || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size()) return nullptr;
  // Null for a command item as well as for a bad position. The submenu still belongs to the menu,
  // and DestroyMenu on the parent destroys it too.
  return m->items[static_cast<size_t>(nPos)].sub;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
  Guard lock(MenuLock());
  const MenuItem* it = ItemOrError(hMenu, uIDItem, (flags & MF_BYPOSITION) != 0);
  // Empty text answers 0 as well; a missing item differs by the error ItemOrError has set.
  if (it == nullptr) return 0;
  if (lpString == nullptr) return static_cast<int>(it->text.size());
  // Must come before the cast: a negative cchMax would become a huge UINT, and CopyText would no
  // longer limit the copy to the buffer.
  if (cchMax <= 0) return 0;
  return static_cast<int>(CopyText(it->text, lpString, static_cast<UINT>(cchMax)));
}
