// The menu handle table: 32-bit handles (index in the low word, a reuse
// counter in the high word) as for windows, creation and destruction, and
// finding items by position or command.
#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <memory>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/metrics.h"
#include "platform/ui/theme.h"

namespace ui::internal {
namespace {

// Hands out menu handles and resolves them to Menu objects through one table for the whole
// process, guarded by MenuLock. Freed slots are used again, and the counter kept in both slot and
// handle makes old handles fail to resolve. The functions ending in Locked take no lock: the
// caller holds it, and the pointers they return are good only while it does. The mutex is not
// recursive, so creating or destroying a menu through the public calls must happen outside it.
struct Slot {
  std::unique_ptr<Menu> menu;
  uint16_t reuse = 1;
};

// Menus are held by pointer, so they stay where they are when slots grows and its entries move.
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // index 0 is never used
  std::vector<uint32_t> free;
};

// Allocated once and never deleted, so menus can still be used while static objects are being
// destroyed.
Table& TheTable() {
  static auto* t = new Table;
  return *t;
}

uint32_t IndexOf(HMENU h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) & 0xFFFF); }
uint32_t ReuseOf(HMENU h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) >> 16); }

HMENU NewMenu(bool popup) {
  std::lock_guard<std::mutex> lock(MenuLock());
  Table& t = TheTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    // An index must fit the handle's low word: slots may reach 0x10000 entries, which makes 0xFFFF
    // the last index.
    if (t.slots.size() > 0xFFFF) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  slot.menu = std::make_unique<Menu>();
  slot.menu->popup = popup;
  // Counter 1 and index 5 give the handle 0x00010005.
  slot.menu->handle = reinterpret_cast<HMENU>(static_cast<uintptr_t>((uint32_t{slot.reuse} << 16) | index));
  return slot.menu->handle;
}

}  // namespace

std::mutex& MenuLock() {
  static auto* m = new std::mutex;
  return *m;
}

Menu* FindMenuLocked(HMENU handle) {
  Table& t = TheTable();
  const uint32_t index = IndexOf(handle);
  if (index == 0 || index >= t.slots.size()) return nullptr;
  Slot& slot = t.slots[index];
  // An emptied slot keeps its raised counter, so 0x00010005 stays invalid after index 5 is given
  // out again as 0x00020005.
  if (slot.menu == nullptr || slot.reuse != ReuseOf(handle)) return nullptr;
  return slot.menu.get();
}

Menu* GetMenuLocked(HMENU handle) {
  Menu* m = FindMenuLocked(handle);
  if (m == nullptr) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

void DestroyMenuLocked(HMENU handle) {
  Menu* m = FindMenuLocked(handle);
  if (m == nullptr) return;
  // The submenu handles are copied first because the reset frees the items. This slot is released
  // before the recursion, so menus that contain each other end it: the second visit finds nothing.
  std::vector<HMENU> subs;
  for (const MenuItem& item : m->items) {
    if (item.sub != nullptr && item.sub != handle) subs.push_back(item.sub);
  }
  Table& t = TheTable();
  const uint32_t index = IndexOf(handle);
  t.slots[index].menu.reset();
  // Skips 0 on wrapping, so a handle's high word is never zero.
  t.slots[index].reuse = static_cast<uint16_t>(t.slots[index].reuse == 0xFFFF ? 1 : t.slots[index].reuse + 1);
  t.free.push_back(index);
  for (HMENU sub : subs) DestroyMenuLocked(sub);
}

// Fills owner and position only when an item is found; either may be null. The returned pointer
// lasts until the menu's items change.
MenuItem* FindItemLocked(Menu& menu, UINT item, bool byPosition, Menu** owner, int* position) {
  if (byPosition) {
    if (item >= menu.items.size()) return nullptr;
    if (owner != nullptr) *owner = &menu;
    if (position != nullptr) *position = static_cast<int>(item);
    return &menu.items[item];
  }
  // Depth first, as command ids are looked for in the submenus too; a popup
  // item matches its own id only when nothing below it does.
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& it = menu.items[i];
    if (it.sub != nullptr) {
      if (Menu* sub = FindMenuLocked(it.sub); sub != nullptr && sub != &menu) {
        if (MenuItem* found = FindItemLocked(*sub, item, false, owner, position)) return found;
      }
    }
    if (it.id == item) {
      if (owner != nullptr) *owner = &menu;
      if (position != nullptr) *position = static_cast<int>(i);
      return &it;
    }
  }
  return nullptr;
}

// In "R&&D &Tools" the doubled ampersand is skipped as a literal one and the result is T. The
// search stops at the tab, and 0 means no mnemonic.
wchar_t MenuMnemonic(const std::wstring& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == L'\t') break;
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
  }
  return 0;
}

void SplitMenuText(const std::wstring& text, std::wstring* label, std::wstring* accelerator) {
  const size_t tab = text.find(L'\t');
  *label = text.substr(0, tab);
  *accelerator = tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

HFONT CreateMenuFont(bool onBar) {
  // A copy of the theme's body font (callers delete what they get); on the
  // menu bar no taller than the bar holds.
  LOGFONTW lf{};
  GetObjectW(GetThemeFont(ThemeFont::Body), sizeof lf, &lf);
  // A negative height asks for character height. With a body font of -16 and a 19 pixel bar, the
  // result is -13.
  if (onBar) lf.lfHeight = -std::min<LONG>(std::abs(lf.lfHeight), GetSystemMetrics(SM_CYMENU) - 6);
  return CreateFontIndirectW(&lf);
}

}  // namespace ui::internal

using namespace ui::internal;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU hMenu) {
  std::lock_guard<std::mutex> lock(MenuLock());
  if (GetMenuLocked(hMenu) == nullptr) return FALSE;
  DestroyMenuLocked(hMenu);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) {
  std::lock_guard<std::mutex> lock(MenuLock());
  return FindMenuLocked(hMenu) != nullptr ? TRUE : FALSE;
}

LONG GetMenuCheckMarkDimensions() {
  return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}
