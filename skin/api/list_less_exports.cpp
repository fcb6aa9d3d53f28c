// The windowless list's exports: each looks the list and the row up, then
// hands the work to the list.
#include "skin/api/list_less_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_list_exports.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

// Turns the control handle into a live list and then asks that list which of its rows the row
// handle names, so a row is only reached through its own list. Row does both steps and can hand
// back the list, on which the column, deletion and selection calls then run. Rows go out to the
// host as their list links, not as row pointers. Insertion is the exception: it checks the list
// only and passes its place handle on as given.
CQVSListLess* List(void* control) { return QvsApiLiveCtrl<CQVSListLess>(control); }

// The row a handle names in a live list, or null (the list too).
CQVSListItem* Row(void* control, void* row, CQVSListLess** list = nullptr) {
  CQVSListLess* owner = List(control);
  // The list is stored even when the row is not found, so callers test the row; a non-null row
  // guarantees a non-null list.
  if (list != nullptr) *list = owner;
  // The cast only gives the handle a type; ItemOfHandle decides whether it names a row.
  return owner != nullptr ? owner->ItemOfHandle(static_cast<CQVListNode*>(row)) : nullptr;
}

// Taking a CQVListNode pointer keeps the round trip exact, because Row casts the void pointer back
// to that same type. A CQVSListItem pointer must not go out in its place.
void* HandleOf(CQVListNode* node) { return node; }

}  // namespace

void* qvsLLGetItemElement(void* control, void* row) {
  // The typed local converts the row to its element base before the pointer becomes void.
  // Returning the row directly could give a different address from the one an element handle
  // needs.
  CQVSDrawElementInst* element = Row(control, row);
  return element;
}

// The grid's and list box's neighbour walk, over the list's own rows.
static void* Neighbour(void* control, void* row, bool forward) {
  // The lambda lets the shared walk see only rows of this list: a node that Row does not recognise
  // becomes null, and a recognised one comes back as its handle.
  return QvsApiNeighbourItem(row, forward, [control](CQVListNode* node) -> CQVListNode* {
    CQVSListItem* item = Row(control, node);
    return item != nullptr ? CQVSListLess::HandleOf(item) : nullptr;
  });
}

void* qvsLLGetPrevItem(void* control, void* row) { return Neighbour(control, row, false); }

void* qvsLLGetNextItem(void* control, void* row) { return Neighbour(control, row, true); }

void* qvsLLGetSelectedItem(void* control) {
  CQVSListLess* list = List(control);
  // The selection goes through the same lookup as a host's handle, so a link that names no row is
  // answered as null.
  return list != nullptr && list->ItemOfHandle(list->GetSelected()) != nullptr ? HandleOf(list->GetSelected())
                                                                              : nullptr;
}

DWORD_PTR qvsLLGetItemData(void* control, void* row) {
  CQVSListItem* item = Row(control, row);
  // A stored 0 and a missing row give the same answer.
  return item != nullptr ? item->GetData() : 0;
}

int qvsLLSetItemData(void* control, void* row, DWORD_PTR data) {
  CQVSListItem* item = Row(control, row);
  if (item == nullptr) return QVS_E_NOTFOUND;
  item->SetData(data);
  return QVS_OK;
}

int qvsLLSetItemProp(void* control, void* row, const wchar_t* column, const wchar_t* name, const wchar_t* value,
                     const wchar_t* part) {
  CQVSListLess* list = nullptr;
  CQVSListItem* item = Row(control, row, &list);
  if (item == nullptr) return QVS_E_NOTFOUND;
  // The list's own code is returned, so 18 can mean a missing column as well as a missing row.
  return list->SetItemColumnProp(item, column, name, value, 0, part);
}

int qvsLLSetItemText(void* control, void* row, const wchar_t* column, const wchar_t* text, const wchar_t* part) {
  CQVSListLess* list = nullptr;
  CQVSListItem* item = Row(control, row, &list);
  if (item == nullptr) return QVS_E_NOTFOUND;
  // The element layer lays the changed part out again.
  return list->SetItemColumnText(item, column, text, part);
}

int qvsLLSetItemImage(void* control, void* row, const wchar_t* column, const wchar_t* source, const wchar_t* part) {
  CQVSListLess* list = nullptr;
  CQVSListItem* item = Row(control, row, &list);
  if (item == nullptr) return QVS_E_NOTFOUND;
  return list->SetItemColumnImage(item, column, source, part);
}

// Neither handle is looked up, so a dead control gets the same answer as a live one.
int qvsLLSetItemHeight(void* /*control*/, void* /*row*/, long /*height*/) { return QVS_E_NOTSUPPORTED; }

int qvsLLDrawDragImage(void* /*control*/, HDC /*dc*/, void* /*row*/, const RECT* /*rect*/) { return 0; }

void* qvsLLInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                      const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                      const wchar_t* imageSource, const wchar_t* command, const wchar_t* tooltip) {
  CQVSListLess* list = List(control);
  if (list == nullptr) return nullptr;
  // The place is not resolved with Row, because null and the position codes name no row and would
  // be refused: 0xFFFF0001 has to reach the list to mean first.
  return HandleOf(list->InsertItem(itemTemplate, static_cast<CQVListNode*>(after), id, textPart, text, imagePart,
                                   imageSource, command, tooltip));
}

int qvsLLDeleteItem(void* control, void* row) {
  CQVSListLess* list = nullptr;
  CQVSListItem* item = Row(control, row, &list);
  // The item must not be used after this call.
  return item != nullptr ? list->DeleteItem(item, TRUE) : QVS_E_NOTFOUND;
}

int qvsLLDeleteAllItems(void* control) {
  CQVSListLess* list = List(control);
  if (list == nullptr) return QVS_E_NOTFOUND;
  list->DeleteAllItems();
  // A list that is already empty also answers QVS_OK; only a missing list fails.
  return QVS_OK;
}

int qvsLLSelectItem(void* control, void* row) {
  CQVSListLess* list = nullptr;
  CQVSListItem* item = Row(control, row, &list);
  // A row is required, so a null handle answers QVS_E_NOTFOUND and cannot be used to clear the
  // selection.
  return item != nullptr ? list->SelectItem(item, 0, FALSE) : QVS_E_NOTFOUND;
}
