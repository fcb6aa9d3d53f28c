// What the tool-bar exports of both kinds must answer, checked through a
// table of the family's functions (qvsTB* for the windows, qvsTBL* for the
// windowless bars): the walks over a small item tree, the root handle that
// reaches no item element, and handles that name nothing of the bar.
//
// The tree the walks expect: a(a1, a2), b, c at the top.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "skin/api/qvs_api.h"
#include "skin/ctrlwnd/item_tree.h"

namespace exports_toolbar {

struct ToolbarExports {
  int (*childCount)(void*, void*);
  void* (*parent)(void*, void*);
  void* (*firstChild)(void*, void*);
  void* (*lastChild)(void*, void*);
  void* (*prevSibling)(void*, void*);
  void* (*nextSibling)(void*, void*);
  void* (*nextItem)(void*, void*, UINT);
  int (*hasChildren)(void*, void*);
  int (*findIndex)(void*, void*);
  void* (*childItem)(void*, void*, int);
  void* (*findItem)(void*, const wchar_t*);
  void* (*element)(void*, void*);
  DWORD_PTR (*getData)(void*, void*);
  int (*setData)(void*, void*, DWORD_PTR);
  int (*setProp)(void*, void*, const wchar_t*, const wchar_t*, const wchar_t*);
  int (*setText)(void*, void*, const wchar_t*, const wchar_t*);
  int (*setImage)(void*, void*, const wchar_t*, const wchar_t*);
  int (*setHeight)(void*, void*, long);
  int (*getPos)(void*, void*, RECT*);
  int (*deleteItem)(void*, void*);
  int (*deleteAllChild)(void*, void*, int);
  int (*moveBefore)(void*, void*, void*);
  int (*expand)(void*, void*, UINT);
  int (*select)(void*, void*);
  int (*setTabWindow)(void*, void*, const wchar_t*, const wchar_t*);
};

#define QVS_TOOLBAR_EXPORTS(P)                                                                          \
  exports_toolbar::ToolbarExports {                                                                     \
    qvs##P##GetChildCount, qvs##P##GetParentItem, qvs##P##GetFirstChildItem, qvs##P##GetLastChildItem,  \
        qvs##P##GetPrevSiblingItem, qvs##P##GetNextSiblingItem, qvs##P##GetNextItem,                    \
        qvs##P##ItemHasChildren, qvs##P##FindItemIndex, qvs##P##GetChildItem, qvs##P##FindItem,         \
        qvs##P##GetItemElement, qvs##P##GetItemData, qvs##P##SetItemData, qvs##P##SetItemProp,          \
        qvs##P##SetItemText, qvs##P##SetItemImage, qvs##P##SetItemHeight, qvs##P##GetItemPos,           \
        static_cast<int (*)(void*, void*)>(qvs##P##DeleteItem), qvs##P##DeleteAllChild,                 \
        qvs##P##MoveBeforeItem, qvs##P##Expand, static_cast<int (*)(void*, void*)>(qvs##P##SelectItem), \
        static_cast<int (*)(void*, void*, const wchar_t*, const wchar_t*)>(qvs##P##SetTabWindow)        \
  }

inline void* const kRoot = reinterpret_cast<void*>(static_cast<uintptr_t>(0xFFFF0000u));

// The handles of the tree a(a1, a2), b, c.
struct Items {
  void *a, *a1, *a2, *b, *c;
};

// The walks: every row one question with its answer.
inline void CheckWalks(const ToolbarExports& api, void* bar, const Items& h) {
  struct Row {
    const char* what;
    void* got;
    void* want;
  };
  const Row rows[] = {
      {"parent of a1", api.parent(bar, h.a1), h.a},
      {"parent of a top item", api.parent(bar, h.a), nullptr},
      {"parent of the root", api.parent(bar, kRoot), nullptr},
      {"parent of null", api.parent(bar, nullptr), nullptr},
      {"first child of null", api.firstChild(bar, nullptr), h.a},
      {"first child of the root", api.firstChild(bar, kRoot), h.a},
      {"last child of the root", api.lastChild(bar, kRoot), h.c},
      {"last child of a", api.lastChild(bar, h.a), h.a2},
      {"sibling before the root: its last child", api.prevSibling(bar, kRoot), h.c},
      {"sibling after the root: its first child", api.nextSibling(bar, kRoot), h.a},
      {"sibling after a", api.nextSibling(bar, h.a), h.b},
      {"sibling before a", api.prevSibling(bar, h.a), nullptr},
      {"sibling after null", api.nextSibling(bar, nullptr), nullptr},
      {"child 2 of the root", api.childItem(bar, kRoot, 2), h.c},
      {"child 1 of a", api.childItem(bar, h.a, 1), h.a2},
      {"child 2 of a", api.childItem(bar, h.a, 2), nullptr},
      {"child -1 of a", api.childItem(bar, h.a, -1), nullptr},
      {"next of a (code 1)", api.nextItem(bar, h.a, 1), h.b},
      {"parent of a1 (code 3)", api.nextItem(bar, h.a1, 3), h.a},
      {"found by id", api.findItem(bar, L"b"), h.b},
      {"element of the root", api.element(bar, kRoot), nullptr},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.what;

  struct Count {
    const char* what;
    int got;
    int want;
  };
  const Count counts[] = {
      {"children of the root", api.childCount(bar, kRoot), 3},
      {"children of null", api.childCount(bar, nullptr), 3},
      {"children of a", api.childCount(bar, h.a), 2},
      {"children of b", api.childCount(bar, h.b), 0},
      {"root has children", api.hasChildren(bar, kRoot), 1},
      {"a has children", api.hasChildren(bar, h.a), 1},
      {"b has children", api.hasChildren(bar, h.b), 0},
      {"index of the third child", api.findIndex(bar, h.c), 2},
      {"index of a2", api.findIndex(bar, h.a2), 1},
      {"index of null", api.findIndex(bar, nullptr), 0},
      {"index of the root", api.findIndex(bar, kRoot), 0},
  };
  for (const Count& row : counts) EXPECT_EQ(row.got, row.want) << row.what;
}

// The root handle names no item element: setters 18, getters null or 0.
inline void CheckRootReachesNoElement(const ToolbarExports& api, void* bar) {
  RECT rect{1, 2, 3, 4};
  const int codes[] = {
      api.setData(bar, kRoot, 5),
      api.setProp(bar, kRoot, nullptr, L"text", L"x"),
      api.setText(bar, kRoot, nullptr, L"x"),
      api.setImage(bar, kRoot, nullptr, L"x.png"),
      api.setHeight(bar, kRoot, 30),
      api.getPos(bar, kRoot, &rect),
      api.expand(bar, kRoot, 2),
  };
  for (int code : codes) EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.getData(bar, kRoot), 0u);
  EXPECT_EQ(api.element(bar, kRoot), nullptr);
  EXPECT_EQ(rect.left, 1) << "the rectangle is left alone";
}

// A control and an item handle that do not go together: every export
// refuses them, and none of them reaches the bar's items.
inline void CheckRefused(const ToolbarExports& api, void* bar, void* item, const std::string& what) {
  SCOPED_TRACE(what);
  RECT rect{};
  EXPECT_EQ(api.childCount(bar, item), 0);
  EXPECT_EQ(api.hasChildren(bar, item), 0);
  EXPECT_EQ(api.findIndex(bar, item), 0);
  for (void* got : {api.parent(bar, item), api.firstChild(bar, item), api.lastChild(bar, item),
                    api.prevSibling(bar, item), api.nextSibling(bar, item), api.nextItem(bar, item, 1),
                    api.childItem(bar, item, 0), api.element(bar, item)})
    EXPECT_EQ(got, nullptr);
  EXPECT_EQ(api.getData(bar, item), 0u);
  for (int code : {api.setData(bar, item, 5), api.setProp(bar, item, nullptr, L"text", L"x"),
                   api.setText(bar, item, nullptr, L"x"), api.setImage(bar, item, nullptr, L"x.png"),
                   api.setHeight(bar, item, 30), api.getPos(bar, item, &rect), api.expand(bar, item, 2),
                   api.select(bar, item), api.setTabWindow(bar, item, L"none", L"pane"),
                   api.deleteAllChild(bar, item, 1), api.deleteItem(bar, item)})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.moveBefore(bar, item, kRoot), 0);
}

// Handles of a tree of another kind and of another bar of the same kind.
struct ForeignHandles {
  CQVSItemTree treeKind{QVS_ITEMKIND_TREE};
  CQVSItemTree otherBar{QVS_ITEMKIND_TOOLBAR};
  void* treeItem = treeKind.HandleOf(treeKind.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
  void* otherItem = otherBar.HandleOf(otherBar.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
};

inline void* const kMadeUp = reinterpret_cast<void*>(static_cast<uintptr_t>(0x00120034u));

}  // namespace exports_toolbar
