// The menu exports: a host loads a skinned popup menu from a menu resource
// of a skin, shows and deletes it, and reads and changes its items. Items
// are named by their nodes in the menu's item list; a handle that names no
// live menu or item of it answers 18, or null where the export answers an
// item or a value.
#pragma once

#include "platform/gdi/gdi.h"

// --- menus ---
// *menu is set to null first; 11 for a null out-pointer, 22 for a skin that
// is not loaded, else the window manager's code. The host deletes the menu.
int qvsLoadMenu(void* skin, const wchar_t* menuName, const wchar_t* xmlPart, HWND owner, void** menu);
int qvsLoadMenu(void* skin, const wchar_t* menuName, HWND owner, void** menu);
// Destroys the menu's window and the menu; 10 for a submenu, which its item owns.
int qvsDeleteMenu(void* menu);
// Shows the menu at the screen point for the owner (flags and rectangle unused).
int qvsTrackPopupMenu(void* menu, UINT flags, int x, int y, HWND owner, const RECT* rect);
// Loads the menu resource into a menu that deletes itself when it ends, and shows it.
int qvsTrackPopupMenu(void* skin, const wchar_t* menuName, const wchar_t* xmlPart, UINT flags, int x, int y,
                      HWND owner, const RECT* avoid);

// --- items ---
// after: an item, null for the end. The text is also the item's id. The new
// item or null.
void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, void* after, const wchar_t* textPart,
                        const wchar_t* text, const wchar_t* imagePart, const wchar_t* image, const wchar_t* command);
void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, const wchar_t* text, const wchar_t* image,
                        const wchar_t* command, void* after);
void* qvsMenuInsertItem(void* menu, const wchar_t* itemTemplate, const wchar_t* text, const wchar_t* command,
                        void* after);
int qvsMenuGetItemCount(void* menu);
// Null past either end.
void* qvsMenuGetItem(void* menu, int index);
void* qvsMenuGetItemByText(void* menu, const wchar_t* text);
// The item's element handle for the element exports.
void* qvsMenuGetItemInst(void* menu, void* item);
int qvsMenuSetItemProp(void* menu, void* item, const wchar_t* name, const wchar_t* value, const wchar_t* part);
int qvsMenuSetItemText(void* menu, void* item, const wchar_t* text, const wchar_t* part);
// "src" of the named part, or of "icon" when the part is null or empty.
int qvsMenuSetItemIcon(void* menu, void* item, const wchar_t* image, const wchar_t* part);
// "enable" ("check") of the item set to "true" for nonzero, else "false".
int qvsMenuEnableItem(void* menu, void* item, int enable);
int qvsMenuCheckItem(void* menu, void* item, int check);
int qvsMenuDeleteItem(void* menu, void* item);
