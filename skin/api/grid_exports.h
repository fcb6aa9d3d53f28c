// The grid exports: a host reads the grid's items by index, id and text,
// reads and writes their ids, data, properties, texts and images, inserts,
// deletes and selects them. Items are named by their links in the grid's
// item list; a handle that names no live grid or item of it answers 18, or
// null where the export answers an item or a value.
#pragma once

#include "platform/gdi/gdi.h"

// --- reading items ---
// Null past either end (the item count included).
void* qvsGridGetItem(void* control, int index);
void* qvsGridGetItemById(void* control, const wchar_t* id);
// The first item whose text equals the text in any case.
void* qvsGridGetItemByText(void* control, const wchar_t* text);
void* qvsGridGetItemElement(void* control, void* item);
int qvsGridGetItemCount(void* control);
void* qvsGridGetSelectedItem(void* control);
const wchar_t* qvsGridGetItemId(void* control, void* item);
DWORD_PTR qvsGridGetItemData(void* control, void* item);
int qvsGridSetItemData(void* control, void* item, DWORD_PTR data);
void* qvsGridGetPrevItem(void* control, void* item);
void* qvsGridGetNextItem(void* control, void* item);

// --- item parts ---
int qvsGridSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value, const wchar_t* part);
// Copies at most length - 1 characters and the terminator; 29 when cut.
int qvsGridGetItemText(void* control, void* item, wchar_t* buffer, int length, const wchar_t* part);
int qvsGridSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part);
int qvsGridSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part);

// --- inserting, deleting, selecting ---
// after null: at the end. The new item or null.
void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                        const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart, const wchar_t* image,
                        const wchar_t* command, const wchar_t* tooltip);
// The id is also the item's text.
void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* image,
                        void* after);
void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* after);
int qvsGridDeleteItem(void* control, void* item);
int qvsGridDeleteAllItems(void* control);
// item null: no selection.
int qvsGridSelectItem(void* control, void* item);
