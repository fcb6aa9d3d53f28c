// The bodies the tree and tool-bar exports share. The windowed and windowless
// tool bars (and tabs) stand on one core (CQVSToolbarCore<Base>) and the two
// trees on one item model (CQVSTreeItems), so each export of one family is
// written once here and reached under both names: the export looks its
// control up, the body turns the host's item handles into nodes of the
// control's item tree (refusing stale, foreign, wrong-kind and made-up ones),
// works on the nodes and hands nodes back as handles.
//
// Every body takes the control it was given, null when the handle named no
// live control of the export's kind; failures answer QVS_E_NOTFOUND (18),
// NULL where an item is answered, 0 or empty where a value is.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/items/item_tree.h"
#include "skin/windowed/trees/tree_core.h"

// A host's item handle as a node of an item tree: null stays null, the root
// and the positions are their codes; `known` is false for a handle that names
// nothing of the tree.
struct QvsItemRef {
  QVTREENODE* node;
  bool known;
  bool IsNull() const { return known && node == nullptr; }
  bool IsRoot() const { return node == QVTREE_ROOT; }
  // A live node (not null, the root or a position).
  bool IsNode() const {
    return known && node != nullptr && node != QVTREE_ROOT && node != QVTREE_FIRST && node != QVTREE_LAST;
  }
};
QvsItemRef QvsItemRefOf(const CQVSItemTree& tree, void* handle);
// The handle hosts see for a node of the tree (null for null).
void* QvsItemHandleOf(const CQVSItemTree& tree, const QVTREENODE* node);

// The tool bars' bodies, for Core = CQVSToolbarCore<CQVSCtrlBase> (tool-bar
// and tab windows) and CQVSToolbarCore<CQVSWndless> (windowless tool bar and
// tab strip).
template <class Core>
struct QvsToolbarApi {
  // --- the item tree ---
  // Children of the item; null or the root handle: of the root.
  static int ChildCount(Core* bar, void* item);
  // Null for the root, null and the root's children.
  static void* Parent(Core* bar, void* item);
  // The first (last) child; null or the root handle: of the root.
  static void* FirstChild(Core* bar, void* item);
  static void* LastChild(Core* bar, void* item);
  // The sibling; for the root handle the root's last (first) child; null for null.
  static void* PrevSibling(Core* bar, void* item);
  static void* NextSibling(Core* bar, void* item);
  static void* NextItem(Core* bar, void* item, UINT code);
  // 1 when the item (the root handle: the root) has a child.
  static int HasChildren(Core* bar, void* item);
  // The number of siblings before the item; 0 for null and the root.
  static int FindItemIndex(Core* bar, void* item);
  // The child at the zero-based index (null or the root handle: of the root).
  static void* ChildItem(Core* bar, void* item, int index);
  static void* FindItem(Core* bar, const wchar_t* id);
  static void* Selected(Core* bar);
  // The element name of the selected item's definition, or null.
  static const wchar_t* SelectedName(Core* bar);

  // --- an item's element ---
  // The item's element handle; null for the root.
  static void* ItemElement(Core* bar, void* item);
  static DWORD_PTR GetItemData(Core* bar, void* item);
  static int SetItemData(Core* bar, void* item, DWORD_PTR data);
  // 11 for a null control, item, name or buffer or a length of 0; 29 when cut.
  static int GetItemProp(Core* bar, void* item, const wchar_t* name, wchar_t* buffer, int length,
                         const wchar_t* part);
  static int SetItemProp(Core* bar, void* item, const wchar_t* part, const wchar_t* name,
                         const wchar_t* value);
  // 11 for a null control, item or buffer or a length of 0; 29 when cut.
  static int GetItemText(Core* bar, void* item, const wchar_t* part, wchar_t* buffer, int length);
  static int SetItemText(Core* bar, void* item, const wchar_t* part, const wchar_t* text);
  static int SetItemImage(Core* bar, void* item, const wchar_t* part, const wchar_t* image);
  static int SetItemHeight(Core* bar, void* item, long height);
  // The laid-out area in skin coordinates; 11 for a null rectangle.
  static int GetItemPos(Core* bar, void* item, RECT* rect);

  // --- changing the tree ---
  // The new item, or null (logged at level E).
  static void* InsertItem(Core* bar, const wchar_t* itemTemplate, void* parent, void* after,
                          const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                          const wchar_t* imagePart, const wchar_t* image, int width, int height,
                          const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                          const wchar_t* tabWindow, const wchar_t* tabWndless);
  // The item and its children; the root handle deletes all.
  static int DeleteItem(Core* bar, void* item);
  static int DeleteItem(Core* bar, const wchar_t* id);
  static int DeleteAllItems(Core* bar);
  static int DeleteAllChild(Core* bar, void* item, int relayout);
  // 1 when the item moved before (after) the other or to the first (last)
  // place among its siblings; 0 when it cannot.
  static int MoveBefore(Core* bar, void* item, void* other);
  static int MoveAfter(Core* bar, void* item, void* other);
  static int Expand(Core* bar, void* item, UINT code);
  static int SelectItem(Core* bar, void* item);
  static int SelectItem(Core* bar, const wchar_t* id);
  static int SetTabWindow(Core* bar, void* item, const wchar_t* wndless, const wchar_t* element);
  static int SetTabWindow(Core* bar, void* item, UINT ctrlId, const wchar_t* element);
  static int SetTabWindow(Core* bar, void* item, HWND hwnd, const wchar_t* element);
};

using QvsTBApi = QvsToolbarApi<CQVSToolbarCore<CQVSCtrlBase>>;
using QvsTBLApi = QvsToolbarApi<CQVSToolbarCore<CQVSWndless>>;

// The trees' bodies (the tree window and the windowless tree).
struct QvsTreeApi {
  // The item's element handle; null for null and the root.
  static void* ItemElement(CQVSTreeItems* tree, void* item);
  // Children of the item; null or the root handle: of the root.
  static int ChildCount(CQVSTreeItems* tree, void* item);
  // The first child of the root.
  static void* RootItem(CQVSTreeItems* tree);
  static void* Parent(CQVSTreeItems* tree, void* item);
  // With rootFromNull, null stands for the root as the root handle does.
  static void* FirstChild(CQVSTreeItems* tree, void* item, bool rootFromNull);
  static void* LastChild(CQVSTreeItems* tree, void* item, bool rootFromNull);
  static void* PrevSibling(CQVSTreeItems* tree, void* item);
  static void* NextSibling(CQVSTreeItems* tree, void* item);
  static void* NextItem(CQVSTreeItems* tree, void* item, UINT code);
  static int HasChildren(CQVSTreeItems* tree, void* item);
  static void* Selected(CQVSTreeItems* tree);
  // The right-pressed item, else the left-pressed one, else the selected one.
  static void* ContextItem(CQVSTreeItems* tree);
  // 0 for the root or an item without element.
  static DWORD_PTR GetItemData(CQVSTreeItems* tree, void* item);
  // 18 for the root or an item without element.
  static int SetItemData(CQVSTreeItems* tree, void* item, DWORD_PTR data);
  static int SetItemProp(CQVSTreeItems* tree, void* item, const wchar_t* part, const wchar_t* name,
                         const wchar_t* value);
  static int SetItemHeight(CQVSTreeItems* tree, void* item, long height);
  static int Expand(CQVSTreeItems* tree, void* item, UINT code);
  static int DeleteItem(CQVSTreeItems* tree, void* item);
  static int DeleteAllChild(CQVSTreeItems* tree, void* item, int relayout);
  static int DeleteAllItems(CQVSTreeItems* tree);
  // The item's element, for a live item that has one; else null.
  static CQVSDrawElementInst* ElementOf(CQVSTreeItems* tree, void* item);
  // The node of a live item; null for anything else.
  static QVTREENODE* ItemNode(CQVSTreeItems* tree, void* item);
  // The node a query starts from: the root handle (and null when
  // rootFromNull) is QVTREE_ROOT, a live item its node; else null.
  static QVTREENODE* StartNode(CQVSTreeItems* tree, void* item, bool rootFromNull);
  // A place among siblings: null, a position or a live item; false for
  // anything else (the root handle too).
  static bool Place(CQVSTreeItems* tree, void* handle, QVTREENODE** place);
};

// Moves a tree's item before (after) a sibling or to the first (last) place,
// for either tree (their MoveBeforeItem and MoveAfterItem); 1 when it moved,
// 0 for a control, item or place that names nothing of the tree.
template <class Tree>
int QvsTreeMoveItem(Tree* tree, void* item, void* other, bool before) {
  QVTREENODE* node = QvsTreeApi::ItemNode(tree, item);
  QVTREENODE* place = nullptr;
  if (node == nullptr || !QvsTreeApi::Place(tree, other, &place)) return 0;
  return before ? tree->MoveBeforeItem(node, place) : tree->MoveAfterItem(node, place);
}
