// The tool-bar and tab exports: each looks its control up and hands it to
// the body it shares with the windowless tool bar.
#include "skin/api/toolbar_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_node_exports.h"
#include "skin/windowed/bars/toolbar_wnd.h"

namespace {

// The live tool-bar or tab window a control handle names, or null.
CQVSToolbarCore<CQVSCtrlBase>* Bar(void* control) { return QvsApiLiveCtrl<CQVSToolbarCtrl>(control); }

}  // namespace

// Only a tool bar or tab with a window of its own is found here; the handle of a windowless bar
// resolves to null and counts 0 children. The lookup is repeated in each export, so a control
// destroyed between two calls is noticed at the next one instead of being used through a stale
// pointer.
int qvsTBGetChildCount(void* control, void* item) { return QvsTBApi::ChildCount(Bar(control), item); }

void* qvsTBGetParentItem(void* control, void* item) { return QvsTBApi::Parent(Bar(control), item); }

void* qvsTBGetFirstChildItem(void* control, void* item) { return QvsTBApi::FirstChild(Bar(control), item); }

void* qvsTBGetLastChildItem(void* control, void* item) { return QvsTBApi::LastChild(Bar(control), item); }

void* qvsTBGetPrevSiblingItem(void* control, void* item) { return QvsTBApi::PrevSibling(Bar(control), item); }

void* qvsTBGetNextSiblingItem(void* control, void* item) { return QvsTBApi::NextSibling(Bar(control), item); }

// Null means either that nothing is selected or that the control is gone; the answer alone does
// not tell which.
void* qvsTBGetSelectedItem(void* control) { return QvsTBApi::Selected(Bar(control)); }

const wchar_t* qvsTBGetSelectedItemName(void* control) { return QvsTBApi::SelectedName(Bar(control)); }

// The code is handed on as it is, so which values are understood is decided in the shared body,
// not here.
void* qvsTBGetNextItem(void* control, void* item, UINT code) {
  return QvsTBApi::NextItem(Bar(control), item, code);
}

int qvsTBItemHasChildren(void* control, void* item) { return QvsTBApi::HasChildren(Bar(control), item); }

void* qvsTBFindItem(void* control, const wchar_t* id) { return QvsTBApi::FindItem(Bar(control), id); }

int qvsTBFindItemIndex(void* control, void* item) { return QvsTBApi::FindItemIndex(Bar(control), item); }

void* qvsTBGetChildItem(void* control, void* item, int index) {
  return QvsTBApi::ChildItem(Bar(control), item, index);
}

void* qvsTBGetItemElement(void* control, void* item) { return QvsTBApi::ItemElement(Bar(control), item); }

// An answer of 0 does not prove that the item exists: a dead control, a dead item and the root
// handle give it too. qvsTBSetItemData does report these cases, with 18.
DWORD_PTR qvsTBGetItemData(void* control, void* item) { return QvsTBApi::GetItemData(Bar(control), item); }

int qvsTBSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsTBApi::SetItemData(Bar(control), item, data);
}

// The part comes last here but ahead of the name in qvsTBSetItemProp. Both are plain texts, so a
// call copied from one to the other compiles with the two exchanged.
int qvsTBGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                     const wchar_t* part) {
  return QvsTBApi::GetItemProp(Bar(control), item, name, buffer, length, part);
}

int qvsTBSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                     const wchar_t* value) {
  return QvsTBApi::SetItemProp(Bar(control), item, part, name, value);
}

// The length counts characters, terminator included, not bytes. With length 4 and the text
// "Hello", the buffer receives "Hel" and the terminator, and the call answers 29; length 6 is the
// least that holds it whole.
int qvsTBGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length) {
  return QvsTBApi::GetItemText(Bar(control), item, part, buffer, length);
}

int qvsTBSetItemText(void* control, void* item, const wchar_t* part, const wchar_t* text) {
  return QvsTBApi::SetItemText(Bar(control), item, part, text);
}

int qvsTBSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image) {
  return QvsTBApi::SetItemImage(Bar(control), item, part, image);
}

int qvsTBSetItemHeight(void* control, void* item, long height) {
  return QvsTBApi::SetItemHeight(Bar(control), item, height);
}

int qvsTBGetItemPos(void* control, void* item, RECT* rect) {
  return QvsTBApi::GetItemPos(Bar(control), item, rect);
}

// Both parent and after are handles of this same bar, since no other bar is passed on. The width
// and height sit between the image and the command, and they are the only break in the run of
// texts that starts at id, so keep the order equal to the shared body's when changing the list.
void* qvsTBInsertItem(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                      const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                      const wchar_t* imagePart, const wchar_t* image, int width, int height,
                      const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                      const wchar_t* tabWindow, const wchar_t* tabWndless) {
  return QvsTBApi::InsertItem(Bar(control), itemTemplate, parent, after, id, textPart, text, imagePart, image,
                              width, height, command, tooltip, tabElement, tabWindow, tabWndless);
}

int qvsTBDeleteItem(void* control, void* item) { return QvsTBApi::DeleteItem(Bar(control), item); }

// Takes the item's id text, where the overload above takes its handle. An untyped nullptr matches
// both forms and is refused by the compiler.
int qvsTBDeleteItem(void* control, const wchar_t* id) { return QvsTBApi::DeleteItem(Bar(control), id); }

int qvsTBDeleteAllItems(void* control) { return QvsTBApi::DeleteAllItems(Bar(control)); }

// The relayout flag goes to the shared body untouched; nothing is laid out here.
int qvsTBDeleteAllChild(void* control, void* item, int relayout) {
  return QvsTBApi::DeleteAllChild(Bar(control), item, relayout);
}

int qvsTBMoveBeforeItem(void* control, void* item, void* other) {
  return QvsTBApi::MoveBefore(Bar(control), item, other);
}

// The moved item comes first and the one it is placed next to second, as in qvsTBMoveBeforeItem.
// Both are void pointers, so exchanging them compiles and moves the wrong item.
int qvsTBMoveAfterItem(void* control, void* item, void* other) {
  return QvsTBApi::MoveAfter(Bar(control), item, other);
}

int qvsTBExpand(void* control, void* item, UINT code) { return QvsTBApi::Expand(Bar(control), item, code); }

int qvsTBSelectItem(void* control, void* item) { return QvsTBApi::SelectItem(Bar(control), item); }

int qvsTBSelectItem(void* control, const wchar_t* id) { return QvsTBApi::SelectItem(Bar(control), id); }

// Names the page by a windowless control's name; the two overloads below differ only in the third
// argument, whose type alone picks the kind of page.
int qvsTBSetTabWindow(void* control, void* item, const wchar_t* wndless, const wchar_t* element) {
  return QvsTBApi::SetTabWindow(Bar(control), item, wndless, element);
}

int qvsTBSetTabWindow(void* control, void* item, UINT ctrlId, const wchar_t* element) {
  return QvsTBApi::SetTabWindow(Bar(control), item, ctrlId, element);
}

// A window handle held in an integer variable would not reach this form, so keep it typed as HWND.
int qvsTBSetTabWindow(void* control, void* item, HWND hwnd, const wchar_t* element) {
  return QvsTBApi::SetTabWindow(Bar(control), item, hwnd, element);
}
