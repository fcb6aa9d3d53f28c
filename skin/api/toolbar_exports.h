// The tool-bar and tab exports: a host walks, reads and changes the items of
// the engine's tool-bar and tab windows (the control handle their
// qvsGetWindowSkin gives) by item handle. A handle that names no live tool
// bar or tab window, or no live item of it, answers 18, or null where an item
// is answered (0 or empty where a value is).
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// --- the item tree (null or the root handle stand for the root where a parent is asked) ---
int qvsTBGetChildCount(void* control, void* item);
void* qvsTBGetParentItem(void* control, void* item);
void* qvsTBGetFirstChildItem(void* control, void* item);
void* qvsTBGetLastChildItem(void* control, void* item);
void* qvsTBGetPrevSiblingItem(void* control, void* item);
void* qvsTBGetNextSiblingItem(void* control, void* item);
void* qvsTBGetSelectedItem(void* control);
const wchar_t* qvsTBGetSelectedItemName(void* control);
void* qvsTBGetNextItem(void* control, void* item, UINT code);
int qvsTBItemHasChildren(void* control, void* item);
void* qvsTBFindItem(void* control, const wchar_t* id);
int qvsTBFindItemIndex(void* control, void* item);
void* qvsTBGetChildItem(void* control, void* item, int index);

// --- an item's element; the root handle names none (setters 18, getters null or 0) ---
void* qvsTBGetItemElement(void* control, void* item);
DWORD_PTR qvsTBGetItemData(void* control, void* item);
int qvsTBSetItemData(void* control, void* item, DWORD_PTR data);

// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsTBGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                     const wchar_t* part);
int qvsTBSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                     const wchar_t* value);

// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsTBGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length);
int qvsTBSetItemText(void* control, void* item, const wchar_t* part, const wchar_t* text);
int qvsTBSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image);
int qvsTBSetItemHeight(void* control, void* item, long height);
int qvsTBGetItemPos(void* control, void* item, RECT* rect);

// --- changing the items ---
// Parent null: the root; after null: the last place. The new item, or null (logged).
void* qvsTBInsertItem(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                      const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                      const wchar_t* imagePart, const wchar_t* image, int width, int height,
                      const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                      const wchar_t* tabWindow, const wchar_t* tabWndless);

// The root handle deletes every item.
int qvsTBDeleteItem(void* control, void* item);
int qvsTBDeleteItem(void* control, const wchar_t* id);
int qvsTBDeleteAllItems(void* control);
int qvsTBDeleteAllChild(void* control, void* item, int relayout);
int qvsTBMoveBeforeItem(void* control, void* item, void* other);
int qvsTBMoveAfterItem(void* control, void* item, void* other);
int qvsTBExpand(void* control, void* item, UINT code);
int qvsTBSelectItem(void* control, void* item);
int qvsTBSelectItem(void* control, const wchar_t* id);

// --- tab pages: a windowless control by name, a child window by control id, a window ---
int qvsTBSetTabWindow(void* control, void* item, const wchar_t* wndless, const wchar_t* element);
int qvsTBSetTabWindow(void* control, void* item, UINT ctrlId, const wchar_t* element);
int qvsTBSetTabWindow(void* control, void* item, HWND hwnd, const wchar_t* element);
