// The windowless tree exports: a host walks, reads and changes the items of
// the engine's tree without a window (the control handle is its proxy) by
// item handle. A handle that names no live windowless tree, or no live item
// of it, answers 18, or null where an item is answered (0 where a value is);
// the root handle names no item element.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// --- walking items ---
// The item's element; null for null and the root.
void* qvsTLGetItemElement(void* control, void* item);
// Null or the root handle: the root's children.
int qvsTLGetChildCount(void* control, void* item);
// The first child of the root.
void* qvsTLGetRootItem(void* control);
void* qvsTLGetParentItem(void* control, void* item);
// Null for null and the root handle too.
void* qvsTLGetFirstChildItem(void* control, void* item);
void* qvsTLGetLastChildItem(void* control, void* item);
void* qvsTLGetPrevSiblingItem(void* control, void* item);
void* qvsTLGetNextSiblingItem(void* control, void* item);
void* qvsTLGetSelectedItem(void* control);
// The right-pressed item, else the left-pressed one, else the selected one.
void* qvsTLGetContextItem(void* control);
void* qvsTLGetNextItem(void* control, void* item, UINT code);
int qvsTLItemHasChildren(void* control, void* item);

// --- an item's element ---
DWORD_PTR qvsTLGetItemData(void* control, void* item);
int qvsTLSetItemData(void* control, void* item, DWORD_PTR data);
int qvsTLSetItemHeight(void* control, void* item, long height);
int qvsTLSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                     const wchar_t* value);
int qvsTLSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part);
int qvsTLSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image);

// --- changing the items ---
// Parent null: the root; after null: the last place. The new item or null.
void* qvsTLInsertAfter(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                       const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                       const wchar_t* image);
int qvsTLDeleteAllChild(void* control, void* item, int relayout);
// The root handle deletes every item.
int qvsTLDeleteItem(void* control, void* item);
int qvsTLDeleteAllItems(void* control);
// 1 when the item moved, else 0.
int qvsTLMoveBeforeItem(void* control, void* item, void* other);
int qvsTLMoveAfterItem(void* control, void* item, void* other);
// 1 collapse, 2 expand, 3 toggle.
int qvsTLExpand(void* control, void* item, UINT code);
