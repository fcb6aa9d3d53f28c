// The tree exports: a host walks, reads and changes the items of the engine's
// tree window (the control handle its qvsGetWindowSkin gives) by item handle.
// A handle that names no live tree window, or no live item of it, answers 18,
// or null where an item is answered (0 or empty where a value is); the root
// handle names no item element.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// --- finding and walking items (null or the root handle stand for the root where a parent is asked) ---
void* qvsTreeGetItemById(void* control, const wchar_t* id);
// The item under a point of the client area, with the hit flags (flags may be null).
void* qvsTreeHitTest(void* control, POINT point, DWORD* flags);
void* qvsTreeGetItemElement(void* control, void* item);
int qvsTreeGetChildCount(void* control, void* item);
// The first child of the root.
void* qvsTreeGetRootItem(void* control);
void* qvsTreeGetParentItem(void* control, void* item);
void* qvsTreeGetFirstChildItem(void* control, void* item);
void* qvsTreeGetLastChildItem(void* control, void* item);
void* qvsTreeGetPrevSiblingItem(void* control, void* item);
void* qvsTreeGetNextSiblingItem(void* control, void* item);
void* qvsTreeGetNextItem(void* control, void* item, UINT code);
int qvsTreeItemHasChildren(void* control, void* item);
void* qvsTreeGetSelectedItem(void* control);
// The right-pressed item, else the left-pressed one, else the selected one.
void* qvsTreeGetContextItem(void* control);

// --- an item's element ---
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsTreeGetItemId(void* control, void* item, wchar_t* buffer, UINT length);
DWORD_PTR qvsTreeGetItemData(void* control, void* item);
int qvsTreeSetItemData(void* control, void* item, DWORD_PTR data);
int qvsTreeSetItemHeight(void* control, void* item, long height);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsTreeGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                       const wchar_t* part);
int qvsTreeSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value,
                       const wchar_t* part);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsTreeGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length);
int qvsTreeSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part);
int qvsTreeSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part);

// --- changing the items ---
// Parent null: the root; after null: the last place. The new item or null.
void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        void* after, const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                        const wchar_t* image);
void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        const wchar_t* text, const wchar_t* image, void* after);
void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        const wchar_t* text, void* after);
int qvsTreeDeleteAllChild(void* control, void* item, int relayout);
// The root handle deletes every item.
int qvsTreeDeleteItem(void* control, void* item);
int qvsTreeDeleteAllItems(void* control);
// 1 when the item moved, else 0.
int qvsTreeMoveBeforeItem(void* control, void* item, void* other);
int qvsTreeMoveAfterItem(void* control, void* item, void* other);
// 1 collapse, 2 expand, 3 toggle.
int qvsTreeExpand(void* control, void* item, UINT code);
// 0x20 when the item is expanded; 1 for the root handle.
int qvsTreeIsItemExpanded(void* control, void* item);
// The cause is handed to the selection record; null clears the selection.
int qvsTreeSelectItem(void* control, void* item, int cause);
int qvsTreeSortChild(void* control, void* item);
int qvsTreeSortItem(void* control, void* item);
