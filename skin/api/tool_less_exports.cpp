// The windowless tool-bar and tab-strip exports: each looks its control up
// and hands it to the body it shares with the tool-bar window.
#include "skin/api/tool_less_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_node_exports.h"
#include "skin/windowless/toolbar_less.h"

namespace {

// The live windowless tool bar or tab strip a control handle names, or null.
CQVSToolbarCore<CQVSWndless>* Bar(void* control) { return QvsApiLiveCtrl<CQVSToolLess>(control); }

}  // namespace

// The control handle is resolved anew on each call and the result goes on unchecked, null
// included. It is the shared body that turns a null bar into the answer for a dead handle, here a
// count of 0. The exports below work the same way, so none of them may use the bar directly.
int qvsTBLGetChildCount(void* control, void* item) { return QvsTBLApi::ChildCount(Bar(control), item); }

void* qvsTBLGetParentItem(void* control, void* item) { return QvsTBLApi::Parent(Bar(control), item); }

void* qvsTBLGetFirstChildItem(void* control, void* item) { return QvsTBLApi::FirstChild(Bar(control), item); }

void* qvsTBLGetLastChildItem(void* control, void* item) { return QvsTBLApi::LastChild(Bar(control), item); }

void* qvsTBLGetPrevSiblingItem(void* control, void* item) {
  return QvsTBLApi::PrevSibling(Bar(control), item);
}

void* qvsTBLGetNextSiblingItem(void* control, void* item) {
  return QvsTBLApi::NextSibling(Bar(control), item);
}

void* qvsTBLGetSelectedItem(void* control) { return QvsTBLApi::Selected(Bar(control)); }

// Answers a bare pointer and fills no buffer of the host's, so a host that needs the name later
// should copy it before it changes the items. A dead control gives null or an empty text, so test
// for both.
const wchar_t* qvsTBLGetSelectedItemName(void* control) { return QvsTBLApi::SelectedName(Bar(control)); }

void* qvsTBLGetNextItem(void* control, void* item, UINT code) {
  return QvsTBLApi::NextItem(Bar(control), item, code);
}

int qvsTBLItemHasChildren(void* control, void* item) { return QvsTBLApi::HasChildren(Bar(control), item); }

void* qvsTBLFindItem(void* control, const wchar_t* id) { return QvsTBLApi::FindItem(Bar(control), id); }

int qvsTBLFindItemIndex(void* control, void* item) { return QvsTBLApi::FindItemIndex(Bar(control), item); }

void* qvsTBLGetChildItem(void* control, void* item, int index) {
  return QvsTBLApi::ChildItem(Bar(control), item, index);
}

void* qvsTBLGetItemElement(void* control, void* item) { return QvsTBLApi::ItemElement(Bar(control), item); }

// 0 is the answer for a dead handle and also for an item whose data is 0. A host that must tell
// these apart should not store 0 as a meaningful value.
DWORD_PTR qvsTBLGetItemData(void* control, void* item) { return QvsTBLApi::GetItemData(Bar(control), item); }

// The value is as wide as a pointer, so a host may keep an object's address in it. Only the number
// is passed on, so the object stays the host's to free.
int qvsTBLSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsTBLApi::SetItemData(Bar(control), item, data);
}

// The part comes before the property name, and all three texts have the same type: swapping two of
// them still compiles and addresses the wrong property.
int qvsTBLSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                      const wchar_t* value) {
  return QvsTBLApi::SetItemProp(Bar(control), item, part, name, value);
}

int qvsTBLSetItemText(void* control, void* item, const wchar_t* part, const wchar_t* text) {
  return QvsTBLApi::SetItemText(Bar(control), item, part, text);
}

int qvsTBLSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image) {
  return QvsTBLApi::SetItemImage(Bar(control), item, part, image);
}

int qvsTBLSetItemHeight(void* control, void* item, long height) {
  return QvsTBLApi::SetItemHeight(Bar(control), item, height);
}

int qvsTBLGetItemPos(void* control, void* item, RECT* rect) {
  return QvsTBLApi::GetItemPos(Bar(control), item, rect);
}

// The arguments pass through in the order they arrive. Nine of the texts stand in runs of one
// type, so the compiler will not notice a swapped pair; match each position with the shared body
// when a parameter is added. tabWindow is a text here, not a window handle.
void* qvsTBLInsertItem(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                       const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                       const wchar_t* imagePart, const wchar_t* image, int width, int height,
                       const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                       const wchar_t* tabWindow, const wchar_t* tabWndless) {
  return QvsTBLApi::InsertItem(Bar(control), itemTemplate, parent, after, id, textPart, text, imagePart,
                               image, width, height, command, tooltip, tabElement, tabWindow, tabWndless);
}

int qvsTBLDeleteItem(void* control, void* item) { return QvsTBLApi::DeleteItem(Bar(control), item); }

// Chosen over the item-handle form by the type of the second argument: any wchar_t pointer lands
// here, a void pointer in the other. A bare nullptr fits both equally and does not compile, so
// cast it.
int qvsTBLDeleteItem(void* control, const wchar_t* id) { return QvsTBLApi::DeleteItem(Bar(control), id); }

int qvsTBLDeleteAllItems(void* control) { return QvsTBLApi::DeleteAllItems(Bar(control)); }

int qvsTBLDeleteAllChild(void* control, void* item, int relayout) {
  return QvsTBLApi::DeleteAllChild(Bar(control), item, relayout);
}

int qvsTBLMoveBeforeItem(void* control, void* item, void* other) {
  return QvsTBLApi::MoveBefore(Bar(control), item, other);
}

// Only one bar is handed on, so item and other must both be items of it; an item cannot be moved
// to another bar this way.
int qvsTBLMoveAfterItem(void* control, void* item, void* other) {
  return QvsTBLApi::MoveAfter(Bar(control), item, other);
}

int qvsTBLExpand(void* control, void* item, UINT code) { return QvsTBLApi::Expand(Bar(control), item, code); }

int qvsTBLSelectItem(void* control, void* item) { return QvsTBLApi::SelectItem(Bar(control), item); }

int qvsTBLSelectItem(void* control, const wchar_t* id) { return QvsTBLApi::SelectItem(Bar(control), id); }

int qvsTBLSetTabWindow(void* control, void* item, const wchar_t* wndless, const wchar_t* element) {
  return QvsTBLApi::SetTabWindow(Bar(control), item, wndless, element);
}

// The unsigned type is what selects the control-id form. A literal 0 converts equally well to an
// id, a text or a window handle and is ambiguous, so the caller must give it a type.
int qvsTBLSetTabWindow(void* control, void* item, UINT ctrlId, const wchar_t* element) {
  return QvsTBLApi::SetTabWindow(Bar(control), item, ctrlId, element);
}

int qvsTBLSetTabWindow(void* control, void* item, HWND hwnd, const wchar_t* element) {
  return QvsTBLApi::SetTabWindow(Bar(control), item, hwnd, element);
}
