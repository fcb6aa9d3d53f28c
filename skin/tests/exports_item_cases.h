// What the tree and tool-bar exports of every kind answer alike, checked
// through a table of a family's functions (qvsTB*, qvsTBL*, qvsTree*, qvsTL*):
// the root handle that reaches no item element, handles that name nothing of
// the control, and texts cut at the caller's buffer.
#pragma once

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>

#include "skin/api/qvs_api.h"
#include "skin/windowed/items/item_tree.h"

namespace exports_items {

// The exports every family has with the same arguments (texts in the
// family's own order: they are only given values the checks do not read).
struct ItemExports {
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
  int (*setProp)(void*, void*, const wchar_t*, const wchar_t*, const wchar_t*);
  int (*setHeight)(void*, void*, long);
  int (*setText)(void*, void*, const wchar_t*, const wchar_t*);
  int (*setImage)(void*, void*, const wchar_t*, const wchar_t*);
  int (*expand)(void*, void*, UINT);
  int (*deleteAllChild)(void*, void*, int);
  int (*deleteItem)(void*, void*);
  int (*moveBefore)(void*, void*, void*);
};

#define QVS_ITEM_EXPORTS(P)                                                                             \
  exports_items::ItemExports {                                                                          \
    qvs##P##GetChildCount, qvs##P##GetParentItem, qvs##P##GetFirstChildItem, qvs##P##GetLastChildItem,  \
        qvs##P##GetPrevSiblingItem, qvs##P##GetNextSiblingItem, qvs##P##GetNextItem,                    \
        qvs##P##ItemHasChildren, qvs##P##GetItemElement, qvs##P##GetItemData, qvs##P##SetItemData,      \
        qvs##P##SetItemProp, qvs##P##SetItemHeight, qvs##P##SetItemText, qvs##P##SetItemImage,          \
        qvs##P##Expand, qvs##P##DeleteAllChild, static_cast<int (*)(void*, void*)>(qvs##P##DeleteItem), \
        qvs##P##MoveBeforeItem                                                                          \
  }

inline void* const kRoot = reinterpret_cast<void*>(static_cast<uintptr_t>(0xFFFF0000u));
inline void* const kMadeUp = reinterpret_cast<void*>(static_cast<uintptr_t>(0x00120034u));

// One question with its answer, for tables of walks and counts.
template <class T>
struct Answer {
  const char* what;
  T got;
  T want;
};
template <class T, size_t N>
void CheckAnswers(const Answer<T> (&rows)[N]) {
  for (const Answer<T>& row : rows) EXPECT_EQ(row.got, row.want) << row.what;
}

// A control and an item handle that do not go together.
struct Refusal {
  const char* what;
  void* control;
  void* item;
};

// The root handle names no item element: setters 18, getters null or 0.
inline void CheckRootReachesNoElement(const ItemExports& api, void* control) {
  for (int code : {api.setData(control, kRoot, 5), api.setProp(control, kRoot, L"text", L"text", L"x"),
                   api.setHeight(control, kRoot, 30), api.setText(control, kRoot, L"x", L"x"),
                   api.setImage(control, kRoot, L"x", L"x")})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.getData(control, kRoot), 0u);
  EXPECT_EQ(api.element(control, kRoot), nullptr);
  EXPECT_EQ(api.element(control, nullptr), nullptr);
}

// Every export refuses the pair, and none of them reaches the control's items.
inline void CheckRefused(const ItemExports& api, const Refusal& row) {
  SCOPED_TRACE(row.what);
  void* const c = row.control;
  void* const item = row.item;
  EXPECT_EQ(api.childCount(c, item), 0);
  EXPECT_EQ(api.hasChildren(c, item), 0);
  for (void* got :
       {api.parent(c, item), api.firstChild(c, item), api.lastChild(c, item), api.prevSibling(c, item),
        api.nextSibling(c, item), api.nextItem(c, item, 1), api.element(c, item)})
    EXPECT_EQ(got, nullptr);
  EXPECT_EQ(api.getData(c, item), 0u);
  for (int code :
       {api.setData(c, item, 5), api.setProp(c, item, L"text", L"text", L"x"), api.setHeight(c, item, 30),
        api.setText(c, item, L"x", L"x"), api.setImage(c, item, L"x", L"x"), api.expand(c, item, 2),
        api.deleteAllChild(c, item, 1), api.deleteItem(c, item)})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
  EXPECT_EQ(api.moveBefore(c, item, nullptr), 0);
}

// Handles of a tree's and of a tool bar's item tree that no control owns.
struct ForeignHandles {
  CQVSItemTree trees{QVS_ITEMKIND_TREE};
  CQVSItemTree bars{QVS_ITEMKIND_TOOLBAR};
  void* treeItem = trees.HandleOf(trees.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
  void* toolbarItem = bars.HandleOf(bars.InsertItem(nullptr, QVTREE_ROOT, QVTREE_LAST));
};

// A reader of the text "abcd" into a buffer of the given length: one
// character short it is cut and terminated (29), with room it is whole.
inline void CheckCutText(const char* what, const std::function<int(wchar_t*, int)>& read) {
  struct Case {
    int length;
    int code;
    const wchar_t* text;
  };
  for (const Case& row : {Case{4, QVS_E_BUFFERTOOSMALL, L"abc"}, Case{5, QVS_OK, L"abcd"}}) {
    wchar_t buffer[8];
    wmemset(buffer, L'#', 8);
    EXPECT_EQ(read(buffer, row.length), row.code) << what << " " << row.length;
    EXPECT_STREQ(buffer, row.text) << what;
  }
}

}  // namespace exports_items
