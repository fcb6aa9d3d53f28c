// The grid exports: each turns the control handle into the live grid and
// hands the work to the shared item bodies or to the grid.
#include "skin/api/grid_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_list_exports.h"
#include "skin/api/qvs_types.h"
#include "skin/windowed/lists/grid_wnd.h"

namespace {

// Each export puts its opaque control handle through Grid and passes the answer on even when it is
// null, because the shared bodies take a null list and answer null, 0 or an error code for it. An
// item handle is a link in the grid's own item list and is looked up there before the item is
// touched. Only the two deletions call the grid directly, so they make their own check first.
CQVSGridCtrl* Grid(void* control) { return QvsApiLiveCtrl<CQVSGridCtrl>(control); }

}  // namespace

// --- reading items ---

void* qvsGridGetItem(void* control, int index) { return QvsApiListItemAt(Grid(control), index); }

void* qvsGridGetItemById(void* control, const wchar_t* id) { return QvsApiListItemById(Grid(control), id); }

void* qvsGridGetItemByText(void* control, const wchar_t* text) {
  return QvsApiListItemByText(Grid(control), text);
}

// The element handle answered here and the item handle taken are addresses of different base
// parts, so a host must not use one in place of the other.
void* qvsGridGetItemElement(void* control, void* item) {
  return QvsApiItemElement(QvsApiListCtrlItem(Grid(control), item));
}

int qvsGridGetItemCount(void* control) { return QvsApiListItemCount(Grid(control)); }

void* qvsGridGetSelectedItem(void* control) { return QvsApiListSelected(Grid(control)); }

// The string belongs to the item: the host neither frees it nor keeps it after the item is gone.
const wchar_t* qvsGridGetItemId(void* control, void* item) { return QvsApiListItemId(Grid(control), item); }

// A 0 can be the stored value or the answer for a handle that names no item; the two look the same
// to the host.
DWORD_PTR qvsGridGetItemData(void* control, void* item) { return QvsApiListItemData(Grid(control), item); }

int qvsGridSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsApiSetListItemData(Grid(control), item, data);
}

void* qvsGridGetPrevItem(void* control, void* item) { return QvsApiListNeighbour(Grid(control), item, false); }

// A host that deletes while it walks must fetch the neighbour first, since a deleted handle
// answers null here.
void* qvsGridGetNextItem(void* control, void* item) { return QvsApiListNeighbour(Grid(control), item, true); }

// --- item parts ---

int qvsGridSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value, const wchar_t* part) {
  return QvsApiSetItemProp(QvsApiListCtrlItem(Grid(control), item), name, value, part);
}

int qvsGridGetItemText(void* control, void* item, wchar_t* buffer, int length, const wchar_t* part) {
  // A null control answers QVS_E_NULLARG here; a non-null handle of no live grid goes on to the
  // shared body and gets QVS_E_NOTFOUND if the other arguments are good.
  if (control == nullptr) return QVS_E_NULLARG;
  return QvsApiGetListItemText(Grid(control), item, part, buffer, length);
}

int qvsGridSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part) {
  return QvsApiSetItemText(QvsApiListCtrlItem(Grid(control), item), text, part);
}

int qvsGridSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part) {
  return QvsApiSetItemImage(QvsApiListCtrlItem(Grid(control), item), image, part);
}

// --- inserting, deleting, selecting ---

void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, void* after, const wchar_t* id,
                        const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart, const wchar_t* image,
                        const wchar_t* command, const wchar_t* tooltip) {
  return QvsApiInsertListItem(Grid(control), itemTemplate, after, id, textPart, text, imagePart, image, command,
                              tooltip);
}

void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, const wchar_t* image,
                        void* after) {
  // The id is passed twice, as id and as text: L"open" makes an item with the id and the text
  // "open". The null parts, command and tooltip are left to the template.
  return QvsApiInsertListItem(Grid(control), itemTemplate, after, id, nullptr, id, nullptr, image, nullptr, nullptr);
}

void* qvsGridInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* after) {
  // The null is the image, so the item keeps whatever image the template gives.
  return qvsGridInsertItem(control, itemTemplate, id, nullptr, after);
}

int qvsGridDeleteItem(void* control, void* item) {
  CQVSGridCtrl* grid = Grid(control);
  // This also covers a null grid, for which the lookup answers null, so the call below has a live
  // grid and an item of it.
  if (QvsApiListLink(grid, item) == nullptr) return QVS_E_NOTFOUND;
  grid->DeleteItem(static_cast<QVSLISTITEM>(item), TRUE);
  return QVS_OK;
}

int qvsGridDeleteAllItems(void* control) {
  CQVSGridCtrl* grid = Grid(control);
  if (grid == nullptr) return QVS_E_NOTFOUND;
  grid->DeleteAllItems();
  return QVS_OK;
}

int qvsGridSelectItem(void* control, void* item) { return QvsApiSelectListItem(Grid(control), item); }
