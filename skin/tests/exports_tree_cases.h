// What the tree exports of both kinds must answer when a control and an item
// handle do not go together, checked through a table of the family's
// functions (qvsTree* for the window, qvsTL* for the windowless tree).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "skin/api/qvs_api.h"
#include "skin/ctrlwnd/item_tree.h"

namespace exports_tree {

struct TreeExports {
  int (*childCount)(void*, void*);
  void* (*parent)(void*, void*);
  void* (*firstChild)(void*, void*);
  void* (*lastChild)(void*, void*);
  void* (*prevSibling)(void*, void*);
  void* (*nextSibling)(void*, void*);
  void* (*nextItem)(void*, void*, UINT);
  int (*hasChildren)(void*, void*);
  void* (*element)(void*, void*);
  DWORD_PTR (*getData)(void*, void*);
  int (*setData)(void*, void*, DWORD_PTR);
  int (*setHeight)(void*, void*, long);
  int (*setText)(void*, void*, const wchar_t*, const wchar_t*);
  int (*setImage)(void*, void*, const wchar_t*, const wchar_t*);
  int (*expand)(void*, void*, UINT);
  int (*deleteAllChild)(void*, void*, int);
  int (*deleteItem)(void*, void*);
  int (*moveBefore)(void*, void*, void*);
};

#define QVS_TREE_EXPORTS(P)                                                                            \
  exports_tree::TreeExports {                                                                          \
    qvs##P##GetChildCount, qvs##P##GetParentItem, qvs##P##GetFirstChildItem, qvs##P##GetLastChildItem, \
        qvs##P##GetPrevSiblingItem, qvs##P##GetNextSiblingItem, qvs##P##GetNextItem,                   \
        qvs##P##ItemHasChildren, qvs##P##GetItemElement, qvs##P##GetItemData, qvs##P##SetItemData,     \
        qvs##P##SetItemHeight, qvs##P##SetItemText, qvs##P##SetItemImage, qvs##P##Expand,              \
        qvs##P##DeleteAllChild, qvs##P##DeleteItem, qvs##P##MoveBeforeItem                             \
  }

inline void* const kRoot = reinterpret_cast<void*>(static_cast<uintptr_t>(0xFFFF0000u));
inline void* const kMadeUp = reinterpret_cast<void*>(static_cast<uintptr_t>(0x00120034u));

// The root handle names no item element: setters 18, getters null or 0.
inline void CheckRootReachesNoElement(const TreeExports& api, void* tree) {
  for (int code : {api.setData(tree, kRoot, 5), api.setHeight(tree, kRoot, 30),
                   api.setText(tree, kRoot, L"x", L"x"), api.setImage(tree, kRoot, L"x", L"x")})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.getData(tree, kRoot), 0u);
  EXPECT_EQ(api.element(tree, kRoot), nullptr);
  EXPECT_EQ(api.element(tree, nullptr), nullptr);
}

// A control and an item handle that do not go together: every export
// refuses them, and none of them reaches the tree's items.
inline void CheckRefused(const TreeExports& api, void* tree, void* item, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(api.childCount(tree, item), 0);
  EXPECT_EQ(api.hasChildren(tree, item), 0);
  for (void* got : {api.parent(tree, item), api.firstChild(tree, item), api.lastChild(tree, item),
                    api.prevSibling(tree, item), api.nextSibling(tree, item), api.nextItem(tree, item, 1),
                    api.element(tree, item)})
    EXPECT_EQ(got, nullptr);
  EXPECT_EQ(api.getData(tree, item), 0u);
  for (int code : {api.setData(tree, item, 5), api.setHeight(tree, item, 30),
                   api.setText(tree, item, L"x", L"x"), api.setImage(tree, item, L"x", L"x"),
                   api.expand(tree, item, 2), api.deleteAllChild(tree, item, 1), api.deleteItem(tree, item)})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.moveBefore(tree, item, nullptr), 0);
}

// Handles of another tree of the same kind and of a tool bar's item tree.
struct ForeignHandles {
  CQVSItemTree otherTree{QVS_ITEMKIND_TREE};
  CQVSItemTree toolbarKind{QVS_ITEMKIND_TOOLBAR};
  void* otherItem = otherTree.HandleOf(otherTree.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
  void* toolbarItem = toolbarKind.HandleOf(toolbarKind.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
};

}  // namespace exports_tree
