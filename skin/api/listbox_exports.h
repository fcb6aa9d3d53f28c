// The list-box exports: a host reads the list box's items by index, id and
// text, reads and writes their ids, data, properties, texts and images,
// inserts, deletes, moves, sorts and selects them. Items are named by their
// links in the list box's item list; a handle that names no live list box
// (the combo box's drop-down list is one) or no item of it answers 18, or
// null where the export answers an item or a value.
#pragma once

#include "platform/gdi/gdi.h"

// --- reading items ---
// Null past either end.
void* qvsListBoxGetItem(void* control, int index);
void* qvsListBoxGetItemById(void* control, const wchar_t* id);
// The first item whose text equals the text in any case.
void* qvsListBoxGetItemByText(void* control, const wchar_t* text);
void* qvsListBoxGetItemElement(void* control, void* item);
int qvsListBoxGetItemCount(void* control);
void* qvsListBoxGetCurSel(void* control);
const wchar_t* qvsListBoxGetItemId(void* control, void* item);
DWORD_PTR qvsListBoxGetItemData(void* control, void* item);
int qvsListBoxSetItemData(void* control, void* item, DWORD_PTR data);
void* qvsListBoxGetPrevItem(void* control, void* item);
void* qvsListBoxGetNextItem(void* control, void* item);

// --- item parts ---
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsListBoxGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                          const wchar_t* part);
int qvsListBoxSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value,
                          const wchar_t* part);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsListBoxGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length);
int qvsListBoxSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part);
int qvsListBoxSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part);
// Always QVS_E_NOTSUPPORTED: list-box items take their height from the skin.
int qvsListBoxSetItemHeight(void* control, void* item, LONG height);

// --- inserting, deleting, moving ---
// after null: at the end. The new item or null.
void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                           const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                           const wchar_t* image, const wchar_t* command, const wchar_t* tooltip);
void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* text,
                           const wchar_t* image, void* after);
void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* text,
                           void* after);
// With the list box's own item template.
void* qvsListBoxInsertItem(void* control, const wchar_t* id, const wchar_t* text, void* after);
int qvsListBoxDeleteItem(void* control, void* item);
int qvsListBoxDeleteAllItems(void* control);
// 1 when moved, 0 when it cannot be (a handle that names nothing included).
int qvsListBoxMoveBeforeItem(void* control, void* item, void* other);
int qvsListBoxMoveAfterItem(void* control, void* item, void* other);
int qvsListBoxSortAll(void* control);
int qvsListBoxSortItem(void* control, void* item);

// --- the view and the selection ---
int qvsListBoxEnsureVisible(void* control, void* item);
// item null: no selection.
int qvsListBoxSelectItem(void* control, void* item);
// Each selects an item and returns it; null for an empty list.
void* qvsListBoxSelectFirstItem(void* control);
void* qvsListBoxSelectLastItem(void* control);
// Without a selection, or at the first item, the last item (wrapping).
void* qvsListBoxSelectPrevItem(void* control);
// Without a selection, or at the last item, the first item (wrapping).
void* qvsListBoxSelectNextItem(void* control);
