// The windowless tool-bar and tab-strip exports: as the windowed ones
// (toolbar_exports.h), for the tool bars without a window of their own; the
// control handle is the windowless control's proxy.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// --- the item tree (null or the root handle stand for the root where a parent is asked) ---
int qvsTBLGetChildCount(void* control, void* item);
void* qvsTBLGetParentItem(void* control, void* item);
void* qvsTBLGetFirstChildItem(void* control, void* item);
void* qvsTBLGetLastChildItem(void* control, void* item);
void* qvsTBLGetPrevSiblingItem(void* control, void* item);
void* qvsTBLGetNextSiblingItem(void* control, void* item);
void* qvsTBLGetSelectedItem(void* control);
const wchar_t* qvsTBLGetSelectedItemName(void* control);
void* qvsTBLGetNextItem(void* control, void* item, UINT code);
int qvsTBLItemHasChildren(void* control, void* item);
void* qvsTBLFindItem(void* control, const wchar_t* id);
int qvsTBLFindItemIndex(void* control, void* item);
void* qvsTBLGetChildItem(void* control, void* item, int index);

// --- an item's element; the root handle names none (setters 18, getters null or 0) ---
void* qvsTBLGetItemElement(void* control, void* item);
DWORD_PTR qvsTBLGetItemData(void* control, void* item);
int qvsTBLSetItemData(void* control, void* item, DWORD_PTR data);
int qvsTBLSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                      const wchar_t* value);
int qvsTBLSetItemText(void* control, void* item, const wchar_t* part, const wchar_t* text);
int qvsTBLSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image);
int qvsTBLSetItemHeight(void* control, void* item, long height);
int qvsTBLGetItemPos(void* control, void* item, RECT* rect);

// --- changing the items ---
// Parent null: the root; after null: the last place. The new item, or null (logged).
void* qvsTBLInsertItem(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                       const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                       const wchar_t* imagePart, const wchar_t* image, int width, int height,
                       const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                       const wchar_t* tabWindow, const wchar_t* tabWndless);

// The root handle deletes every item.
int qvsTBLDeleteItem(void* control, void* item);
int qvsTBLDeleteItem(void* control, const wchar_t* id);
int qvsTBLDeleteAllItems(void* control);
int qvsTBLDeleteAllChild(void* control, void* item, int relayout);
int qvsTBLMoveBeforeItem(void* control, void* item, void* other);
int qvsTBLMoveAfterItem(void* control, void* item, void* other);
int qvsTBLExpand(void* control, void* item, UINT code);
int qvsTBLSelectItem(void* control, void* item);
int qvsTBLSelectItem(void* control, const wchar_t* id);

// --- tab pages: a windowless control by name, a child window by control id, a window ---
int qvsTBLSetTabWindow(void* control, void* item, const wchar_t* wndless, const wchar_t* element);
int qvsTBLSetTabWindow(void* control, void* item, UINT ctrlId, const wchar_t* element);
int qvsTBLSetTabWindow(void* control, void* item, HWND hwnd, const wchar_t* element);
