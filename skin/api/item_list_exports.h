// The bodies the item exports of the list box, the grid and the menu share.
// A host names an item by its control's handle and the item's link in the
// control's item list; the fronts turn the control handle into the live
// control of their kind (null for anything else) and hand it here, where the
// item handle is checked against the control's live items before anything
// of it is read. A handle that names nothing answers 18, or null (0, an
// empty text) where the export answers an item or a value.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/toolkit/qv_list.h"

class CQVSCtrlItem;
class CQVSItemListCtrl;
class CQVSListItemLink;

// --- the item a pair of handles names ---
// The live item of a handle in the list (null for a null list, a position,
// a deleted or another list's item).
CQVSListItemLink* QvsApiListLink(CQVSItemListCtrl* list, void* item);
// The same item as a control item.
CQVSCtrlItem* QvsApiListCtrlItem(CQVSItemListCtrl* list, void* item);

// --- reading the list (grid and list box) ---
// The item at a zero-based index; null past either end.
void* QvsApiListItemAt(CQVSItemListCtrl* list, int index);
void* QvsApiListItemById(CQVSItemListCtrl* list, const wchar_t* id);
// The first item whose text equals the text in any case.
void* QvsApiListItemByText(CQVSItemListCtrl* list, const wchar_t* text);
int QvsApiListItemCount(CQVSItemListCtrl* list);
void* QvsApiListSelected(CQVSItemListCtrl* list);
// The item's id, owned by the item.
const wchar_t* QvsApiListItemId(CQVSItemListCtrl* list, void* item);
DWORD_PTR QvsApiListItemData(CQVSItemListCtrl* list, void* item);
int QvsApiSetListItemData(CQVSItemListCtrl* list, void* item, DWORD_PTR data);
// The text of the named part (null or empty: the item's default text part)
// copied into the buffer; 11 for a null item, buffer or a length of 0.
int QvsApiGetListItemText(CQVSItemListCtrl* list, void* item, const wchar_t* part, wchar_t* buffer, int length);
// A property of the item, or of its named part, copied into the buffer; 11
// for a null item, name, buffer or a length of 0, else the reading's code.
int QvsApiGetListItemProp(CQVSItemListCtrl* list, void* item, const wchar_t* name, wchar_t* buffer, int length,
                          const wchar_t* part);

// --- neighbours (grid, list box and the windowless list) ---
// The item before (`forward` false) or after a live item, null at the ends
// and for a handle that names no item. `itemOf` answers the live item of a
// handle (anything derived from CQVListNode) or null.
template <class ItemOf>
void* QvsApiNeighbourItem(void* item, bool forward, ItemOf itemOf) {
  CQVListNode* node = item != nullptr ? itemOf(static_cast<CQVListNode*>(item)) : nullptr;
  if (node == nullptr) return nullptr;
  return forward ? node->GetNext() : node->GetPrev();
}
void* QvsApiListNeighbour(CQVSItemListCtrl* list, void* item, bool forward);

// --- changing items (grid, list box and menu) ---
// The item's element handle for the element exports.
void* QvsApiItemElement(CQVSCtrlItem* item);
// A property of the item or of its named part, written with the origin
// "API"; the element's code. 11 for a null name, 18 for no item.
int QvsApiSetItemProp(CQVSCtrlItem* item, const wchar_t* name, const wchar_t* value, const wchar_t* part);
// The text of the named part or the item's default text; the element's code.
int QvsApiSetItemText(CQVSCtrlItem* item, const wchar_t* text, const wchar_t* part);
// The image the item remembers, shown as "src" of the named image part or
// of its default one; the element's code.
int QvsApiSetItemImage(CQVSCtrlItem* item, const wchar_t* source, const wchar_t* part);

// --- inserting and selecting (grid and list box) ---
// An item from arguments (null: left to the template) after `after` (an
// item, null for the end); its handle, or null.
void* QvsApiInsertListItem(CQVSItemListCtrl* list, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                           const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                           const wchar_t* image, const wchar_t* command, const wchar_t* tooltip);
// Selects a live item (null: no selection) and redraws the old and new
// selection; 18 for a handle that names no item of the list.
int QvsApiSelectListItem(CQVSItemListCtrl* list, void* item);
