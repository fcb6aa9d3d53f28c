// The list-box exports: each turns the control handle into the live list box
// and hands the work to the shared item bodies or to the list box.
#include "skin/api/listbox_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_list_exports.h"
#include "skin/api/qvs_types.h"
#include "skin/windowed/lists/listbox_wnd.h"

namespace {

// Looks the handle up afresh on each call and keeps nothing between calls. The result can be null,
// so an export either tests it or passes it to a shared body that takes a null list.
CQVSListBox* ListBox(void* control) { return QvsApiLiveCtrl<CQVSListBox>(control); }

// Selects the item `pick` chooses from the list's items and the selected
// one (null when nothing is selected) and returns it; null for an empty list.
template <class Pick>
void* SelectPicked(void* control, Pick pick) {
  CQVSListBox* list = ListBox(control);
  // The empty list is sorted out before `pick` runs, so the pickers below can fall back on Head()
  // or Tail() without handling a list that has no items.
  if (list == nullptr || list->GetItemCount() == 0) return nullptr;
  CQVSItemListCore& items = list->Items();
  CQVSListItemLink* chosen = pick(items, items.ItemOf(list->GetSelected()));
  // An item's handle is the address of its CQVListNode base. The parameter is an untyped pointer,
  // so the conversion has to happen here; passing `chosen` as it is could hand over a different
  // address.
  QvsApiSelectListItem(list, static_cast<CQVListNode*>(chosen));
  // Reads the selection back from the list box instead of returning `chosen`, and the select
  // call's own code is dropped. The caller therefore learns what is selected now, even if the
  // selection did not follow the pick.
  return list->GetSelected();
}

}  // namespace

// --- reading items ---

void* qvsListBoxGetItem(void* control, int index) { return QvsApiListItemAt(ListBox(control), index); }

void* qvsListBoxGetItemById(void* control, const wchar_t* id) { return QvsApiListItemById(ListBox(control), id); }

void* qvsListBoxGetItemByText(void* control, const wchar_t* text) {
  return QvsApiListItemByText(ListBox(control), text);
}

void* qvsListBoxGetItemElement(void* control, void* item) {
  // The handle is first resolved to an item of this very list box, and only that result is turned
  // into an element. The setters for properties, texts and images below take the same two steps.
  return QvsApiItemElement(QvsApiListCtrlItem(ListBox(control), item));
}

int qvsListBoxGetItemCount(void* control) { return QvsApiListItemCount(ListBox(control)); }

void* qvsListBoxGetCurSel(void* control) { return QvsApiListSelected(ListBox(control)); }

const wchar_t* qvsListBoxGetItemId(void* control, void* item) { return QvsApiListItemId(ListBox(control), item); }

DWORD_PTR qvsListBoxGetItemData(void* control, void* item) { return QvsApiListItemData(ListBox(control), item); }

int qvsListBoxSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsApiSetListItemData(ListBox(control), item, data);
}

// The last argument is the direction: false steps towards the head, true towards the tail. Unlike
// the selecting exports at the end, this one leaves the selection alone.
void* qvsListBoxGetPrevItem(void* control, void* item) { return QvsApiListNeighbour(ListBox(control), item, false); }

void* qvsListBoxGetNextItem(void* control, void* item) { return QvsApiListNeighbour(ListBox(control), item, true); }

// --- item parts ---

int qvsListBoxGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                          const wchar_t* part) {
  // A null control gets its own code here, before the lookup. A control that is not null but names
  // no live list box passes this test and reaches the shared body as a null list.
  // qvsListBoxGetItemText makes the same distinction.
  if (control == nullptr) return QVS_E_NULLARG;
  return QvsApiGetListItemProp(ListBox(control), item, name, buffer, length, part);
}

int qvsListBoxSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value,
                          const wchar_t* part) {
  return QvsApiSetItemProp(QvsApiListCtrlItem(ListBox(control), item), name, value, part);
}

int qvsListBoxGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length) {
  if (control == nullptr) return QVS_E_NULLARG;
  return QvsApiGetListItemText(ListBox(control), item, part, buffer, length);
}

int qvsListBoxSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part) {
  return QvsApiSetItemText(QvsApiListCtrlItem(ListBox(control), item), text, part);
}

int qvsListBoxSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part) {
  return QvsApiSetItemImage(QvsApiListCtrlItem(ListBox(control), item), image, part);
}

// No lookup takes place, so the answer is the same for a live item, a dead handle and null.
int qvsListBoxSetItemHeight(void* /*control*/, void* /*item*/, LONG /*height*/) { return QVS_E_NOTSUPPORTED; }

// --- inserting, deleting, moving ---

void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                           const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                           const wchar_t* image, const wchar_t* command, const wchar_t* tooltip) {
  return QvsApiInsertListItem(ListBox(control), itemTemplate, after, id, textPart, text, imagePart, image, command,
                              tooltip);
}

void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* text,
                           const wchar_t* image, void* after) {
  // Only `after` changes its place: it comes last in this overload but third in the shared body.
  // The four nulls stand for the text part, the image part, the command and the tooltip, which
  // this form does not offer.
  return QvsApiInsertListItem(ListBox(control), itemTemplate, after, id, nullptr, text, nullptr, image, nullptr,
                              nullptr);
}

void* qvsListBoxInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* text,
                           void* after) {
  // The overloads are told apart by their number of arguments (10, 6, 5 and 4), so a literal null
  // in any place cannot make a call ambiguous. Adding default arguments or another overload of the
  // same length would end that.
  return qvsListBoxInsertItem(control, itemTemplate, id, text, nullptr, after);
}

void* qvsListBoxInsertItem(void* control, const wchar_t* id, const wchar_t* text, void* after) {
  // In this shortest form the second argument is the id, not a template as in the other overloads.
  // The null put in its place selects the list box's own template.
  return qvsListBoxInsertItem(control, nullptr, id, text, nullptr, after);
}

int qvsListBoxDeleteItem(void* control, void* item) {
  CQVSListBox* list = ListBox(control);
  // One test covers two cases: an item that is not in this list, and a control that named no live
  // list box. The next line uses `list` without a test of its own, so it relies on QvsApiListLink
  // answering null for a null list. Sorting one item and scrolling to one follow the same pattern.
  if (QvsApiListLink(list, item) == nullptr) return QVS_E_NOTFOUND;
  list->DeleteItemInst(static_cast<QVSLISTITEM>(item), TRUE);
  return QVS_OK;
}

int qvsListBoxDeleteAllItems(void* control) {
  CQVSListBox* list = ListBox(control);
  if (list == nullptr) return QVS_E_NOTFOUND;
  list->DeleteAllItems();
  return QVS_OK;
}

int qvsListBoxMoveBeforeItem(void* control, void* item, void* other) {
  CQVSListBox* list = ListBox(control);
  // The answer is moved or not moved rather than a result code, which is why a dead list box gives
  // 0 here and not QVS_E_NOTFOUND. Both item handles go on as they came, and the list box decides
  // whether the move can be made.
  return list != nullptr ? list->MoveBeforeItem(static_cast<QVSLISTITEM>(item), static_cast<QVSLISTITEM>(other)) : 0;
}

int qvsListBoxMoveAfterItem(void* control, void* item, void* other) {
  CQVSListBox* list = ListBox(control);
  return list != nullptr ? list->MoveAfterItem(static_cast<QVSLISTITEM>(item), static_cast<QVSLISTITEM>(other)) : 0;
}

int qvsListBoxSortAll(void* control) {
  CQVSListBox* list = ListBox(control);
  if (list == nullptr) return QVS_E_NOTFOUND;
  list->SortAll();
  return QVS_OK;
}

int qvsListBoxSortItem(void* control, void* item) {
  CQVSListBox* list = ListBox(control);
  // The item has to be found in the list before it is sorted, and a null list ends here too.
  if (QvsApiListLink(list, item) == nullptr) return QVS_E_NOTFOUND;
  list->SortItem(static_cast<QVSLISTITEM>(item));
  return QVS_OK;
}

// --- the view and the selection ---

int qvsListBoxEnsureVisible(void* control, void* item) {
  CQVSListBox* list = ListBox(control);
  if (QvsApiListLink(list, item) == nullptr) return QVS_E_NOTFOUND;
  list->EnsureVisible(static_cast<QVSLISTITEM>(item));
  return QVS_OK;
}

int qvsListBoxSelectItem(void* control, void* item) { return QvsApiSelectListItem(ListBox(control), item); }

void* qvsListBoxSelectFirstItem(void* control) {
  // The current selection is ignored, so calling this again selects the same item as long as the
  // head stays the same.
  return SelectPicked(control, [](CQVSItemListCore& items, CQVSListItemLink*) { return items.Head(); });
}

void* qvsListBoxSelectLastItem(void* control) {
  return SelectPicked(control, [](CQVSItemListCore& items, CQVSListItemLink*) { return items.Tail(); });
}

void* qvsListBoxSelectPrevItem(void* control) {
  return SelectPicked(control, [](CQVSItemListCore& items, CQVSListItemLink* selected) {
    // Prev needs an item to start from, so a missing selection is turned into null first. The
    // fallback below then serves both null cases. With items A, B, C: B selected gives A, A
    // selected has no predecessor and gives C, and no selection gives C as well.
    CQVSListItemLink* prev = selected != nullptr ? CQVSItemListCore::Prev(selected) : nullptr;
    return prev != nullptr ? prev : items.Tail();
  });
}

void* qvsListBoxSelectNextItem(void* control) {
  return SelectPicked(control, [](CQVSItemListCore& items, CQVSListItemLink* selected) {
    // The mirror of the previous export. With items A, B, C: B selected gives C, C selected wraps
    // to A, and no selection gives A. In a list of one item that item is chosen again.
    CQVSListItemLink* next = selected != nullptr ? CQVSItemListCore::Next(selected) : nullptr;
    return next != nullptr ? next : items.Head();
  });
}
