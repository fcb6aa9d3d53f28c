// The shared item bodies of the list box, grid and menu exports.
#include "skin/api/item_list_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/qvs_types.h"
#include "skin/toolkit/qv_string.h"
#include "skin/windowed/items/ctrl_item.h"
#include "skin/windowed/lists/item_list_wnd.h"

namespace {

// Item handles from the host are turned back into links by QvsApiListLink, which asks the list
// whether the handle is one of its items; a place to insert after is tested by IsPlace instead, as
// it may be null. From the link the path leads to the id, the data and the instance, or through
// QvsApiListCtrlItem to the control item that the setters change. Those setters then pass the
// element's code through QvsApiRequestUpdate. Handles going out are made from the CQVListNode part
// of a link, the same form in which they are read back.
bool Named(const wchar_t* name) { return name != nullptr && *name != L'\0'; }

// The cast to CQVListNode comes before the one to void*, because the neighbour walk casts the
// handle back to that type and another base part could have another address. Null stays null.
void* HandleOf(CQVSListItemLink* link) { return static_cast<CQVListNode*>(link); }

// An element the list found, as the handle of the listed item it is; null
// when it is no item of the list.
void* HandleOfElement(CQVSItemListCtrl* list, CQVSDrawElementInst* element) {
  // This casts across from the element part of an object to its link part; a null element, or one
  // that is no list item, gives null.
  auto* link = dynamic_cast<CQVSListItemLink*>(element);
  // Being a link is not enough: the lookup also makes sure that the item stands in this very list.
  return link != nullptr ? HandleOf(QvsApiListLink(list, HandleOf(link))) : nullptr;
}

}  // namespace

CQVSListItemLink* QvsApiListLink(CQVSItemListCtrl* list, void* item) {
  return list != nullptr ? list->Items().ItemOf(static_cast<QVSLISTITEM>(item)) : nullptr;
}

CQVSCtrlItem* QvsApiListCtrlItem(CQVSItemListCtrl* list, void* item) {
  CQVSListItemLink* link = QvsApiListLink(list, item);
  // An instance of another kind gives null, which the setters answer with QVS_E_NOTFOUND just as
  // for an unknown handle.
  return link != nullptr ? dynamic_cast<CQVSCtrlItem*>(link->Instance()) : nullptr;
}

// --- reading the list ---

void* QvsApiListItemAt(CQVSItemListCtrl* list, int index) {
  // With three items the indexes 0 to 2 pass, while -1 and 3 answer null.
  if (list == nullptr || index < 0 || index >= list->GetItemCount()) return nullptr;
  return HandleOf(list->Items().ItemAt(index));
}

void* QvsApiListItemById(CQVSItemListCtrl* list, const wchar_t* id) {
  if (list == nullptr || id == nullptr) return nullptr;
  // The search by id answers an element, not a link, so the result has to be turned into a listed
  // item first.
  return HandleOfElement(list, list->FindItemById(id));
}

void* QvsApiListItemByText(CQVSItemListCtrl* list, const wchar_t* text) {
  if (list == nullptr || text == nullptr) return nullptr;
  return HandleOf(list->Items().FindByText(text));
}

int QvsApiListItemCount(CQVSItemListCtrl* list) { return list != nullptr ? list->GetItemCount() : 0; }

void* QvsApiListSelected(CQVSItemListCtrl* list) { return list != nullptr ? list->GetSelected() : nullptr; }

const wchar_t* QvsApiListItemId(CQVSItemListCtrl* list, void* item) {
  CQVSListItemLink* link = QvsApiListLink(list, item);
  return link != nullptr ? link->GetRecordId() : nullptr;
}

DWORD_PTR QvsApiListItemData(CQVSItemListCtrl* list, void* item) {
  CQVSListItemLink* link = QvsApiListLink(list, item);
  return link != nullptr ? link->GetData() : 0;
}

int QvsApiSetListItemData(CQVSItemListCtrl* list, void* item, DWORD_PTR data) {
  CQVSListItemLink* link = QvsApiListLink(list, item);
  if (link == nullptr) return QVS_E_NOTFOUND;
  // Unlike the setters of text, image and properties, this asks for no update.
  link->SetData(data);
  return QVS_OK;
}

int QvsApiGetListItemText(CQVSItemListCtrl* list, void* item, const wchar_t* part, wchar_t* buffer, int length) {
  // The arguments are tested before the list, so a null item answers QVS_E_NULLARG even when the
  // list is null too.
  if (item == nullptr || buffer == nullptr || length == 0) return QVS_E_NULLARG;
  CQVSListItemLink* link = QvsApiListLink(list, item);
  if (link == nullptr) return QVS_E_NOTFOUND;
  CQVString text;
  // An empty part name counts as none, and the link's own text element is read.
  link->Instance()->GetText(&text, Named(part) ? part : link->TextElement());
  return QvsApiCopyText(text.GetString(), buffer, length);
}

int QvsApiGetListItemProp(CQVSItemListCtrl* list, void* item, const wchar_t* name, wchar_t* buffer, int length,
                          const wchar_t* part) {
  if (item == nullptr || name == nullptr || buffer == nullptr || length == 0) return QVS_E_NULLARG;
  CQVSListItemLink* link = QvsApiListLink(list, item);
  if (link == nullptr) return QVS_E_NOTFOUND;
  CQVString value;
  const int code = link->Instance()->GetProp(name, &value, Named(part) ? part : nullptr);
  // A failed reading returns before the copy, so the host's buffer keeps its old content.
  if (code != QVS_OK) return code;
  return QvsApiCopyText(value.GetString(), buffer, length);
}

void* QvsApiListNeighbour(CQVSItemListCtrl* list, void* item, bool forward) {
  // The lambda ties the shared neighbour template to this list. The node it answers is already a
  // CQVListNode and needs no HandleOf.
  return QvsApiNeighbourItem(item, forward, [list](CQVListNode* node) { return QvsApiListLink(list, node); });
}

// --- changing items ---

void* QvsApiItemElement(CQVSCtrlItem* item) { return static_cast<CQVSDrawElementInst*>(item); }

int QvsApiSetItemProp(CQVSCtrlItem* item, const wchar_t* name, const wchar_t* value, const wchar_t* part) {
  if (name == nullptr) return QVS_E_NULLARG;
  if (item == nullptr) return QVS_E_NOTFOUND;
  const int code = item->SetProp(name, value, Named(part) ? part : nullptr, 0);
  return QvsApiRequestUpdate(code, item, 1);
}

int QvsApiSetItemText(CQVSCtrlItem* item, const wchar_t* text, const wchar_t* part) {
  if (item == nullptr) return QVS_E_NOTFOUND;
  // A null text is written as an empty one, so it clears the part.
  const int code = item->SetText(text != nullptr ? text : L"", part, 0);
  return QvsApiRequestUpdate(code, item, 1);
}

int QvsApiSetItemImage(CQVSCtrlItem* item, const wchar_t* source, const wchar_t* part) {
  if (item == nullptr) return QVS_E_NOTFOUND;
  const int code = item->SetItemImage(source, part);
  return QvsApiRequestUpdate(code, item, 1);
}

// --- inserting and selecting ---

void* QvsApiInsertListItem(CQVSItemListCtrl* list, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                           const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                           const wchar_t* image, const wchar_t* command, const wchar_t* tooltip) {
  if (list == nullptr) return nullptr;
  // A deleted or foreign item is no place to insert after (the list says so too).
  if (!list->Items().IsPlace(static_cast<QVSLISTITEM>(after))) return nullptr;
  CQVSDrawElementInst* element = list->InsertItem(itemTemplate, static_cast<QVSLISTITEM>(after), id, textPart, text,
                                                  imagePart, image, command, tooltip);
  // The list answers the new element, but the host needs the list handle; a failed insertion comes
  // through as null.
  return HandleOfElement(list, element);
}

int QvsApiSelectListItem(CQVSItemListCtrl* list, void* item) {
  // Null passes on purpose and clears the selection, while a stale handle is refused and leaves
  // the selection as it was.
  if (list == nullptr || (item != nullptr && QvsApiListLink(list, item) == nullptr)) return QVS_E_NOTFOUND;
  list->SelectItem(static_cast<QVSLISTITEM>(item), QVS_LVA_PROGRAM, FALSE);
  return QVS_OK;
}
