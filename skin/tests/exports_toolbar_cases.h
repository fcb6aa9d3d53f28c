// What the tool-bar exports of both kinds (qvsTB* for the windows, qvsTBL*
// for the windowless bars) must answer beyond what every item family does:
// the walks over a small item tree a(a1, a2), b, c, and the exports only tool
// bars have refusing handles that name nothing of the bar.
#pragma once

#include "skin/tests/exports_item_cases.h"

namespace exports_toolbar {

using exports_items::Answer;
using exports_items::kRoot;

// Lets one set of checks run on either export family by calling through a table of function
// pointers. A test fills the table with QVS_TOOLBAR_EXPORTS, builds the tree, and passes the
// control with the item handles to the checks. CheckWalks expects the whole tree in its original
// order, so it has to run before anything is deleted or moved.
struct ToolbarExports {
  exports_items::ItemExports items;
  int (*findIndex)(void*, void*);
  void* (*childItem)(void*, void*, int);
  void* (*findItem)(void*, const wchar_t*);
  int (*getPos)(void*, void*, RECT*);
  int (*select)(void*, void*);
  int (*setTabWindow)(void*, void*, const wchar_t*, const wchar_t*);
};

// P is pasted into the names, so TBL gives qvsTBLFindItem. The values are matched to the fields by
// position; findIndex and select have the same type, so swapping those two would still compile.
// The casts name the exact signature wanted, as SetTabWindow is also called with a window or a
// numeric id.
#define QVS_TOOLBAR_EXPORTS(P)                                                                              \
  exports_toolbar::ToolbarExports {                                                                         \
    QVS_ITEM_EXPORTS(P), qvs##P##FindItemIndex, qvs##P##GetChildItem, qvs##P##FindItem, qvs##P##GetItemPos, \
        static_cast<int (*)(void*, void*)>(qvs##P##SelectItem),                                             \
        static_cast<int (*)(void*, void*, const wchar_t*, const wchar_t*)>(qvs##P##SetTabWindow)            \
  }

// The handles of the tree a(a1, a2), b, c.
struct Items {
  void *a, *a1, *a2, *b, *c;
};

inline void CheckWalks(const ToolbarExports& tb, void* bar, const Items& h) {
  const exports_items::ItemExports& api = tb.items;
  // Null and the root handle are not interchangeable. Both give a as first child, but the sibling
  // after the root is a, while null has none. Child positions count from 0, so a, with two
  // children, answers null for 2 as it does for -1.
  const Answer<void*> walks[] = {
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
      {"child 2 of the root", tb.childItem(bar, kRoot, 2), h.c},
      {"child 1 of a", tb.childItem(bar, h.a, 1), h.a2},
      {"child 2 of a", tb.childItem(bar, h.a, 2), nullptr},
      {"child -1 of a", tb.childItem(bar, h.a, -1), nullptr},
      {"next of a (code 1)", api.nextItem(bar, h.a, 1), h.b},
      {"parent of a1 (code 3)", api.nextItem(bar, h.a1, 3), h.a},
      {"found by id", tb.findItem(bar, L"b"), h.b},
  };
  exports_items::CheckAnswers(walks);
  // An index counts among the children of one parent: c is 2 after a and b, with a1 and a2 left
  // out, and a2 is 1 within a. Null and the root give 0, the same as a first child, so 0 alone
  // does not prove that an item was found.
  const Answer<int> counts[] = {
      {"children of the root", api.childCount(bar, kRoot), 3},
      {"children of null", api.childCount(bar, nullptr), 3},
      {"children of a", api.childCount(bar, h.a), 2},
      {"children of b", api.childCount(bar, h.b), 0},
      {"root has children", api.hasChildren(bar, kRoot), 1},
      {"a has children", api.hasChildren(bar, h.a), 1},
      {"b has children", api.hasChildren(bar, h.b), 0},
      {"index of the third child", tb.findIndex(bar, h.c), 2},
      {"index of a2", tb.findIndex(bar, h.a2), 1},
      {"index of null", tb.findIndex(bar, nullptr), 0},
      {"index of the root", tb.findIndex(bar, kRoot), 0},
  };
  exports_items::CheckAnswers(counts);
}

// The root handle reaches no item element; its position is not read either.
inline void CheckRootReachesNoElement(const ToolbarExports& tb, void* bar) {
  exports_items::CheckRootReachesNoElement(tb.items, bar);
  // Starts with nonzero values so that a cleared or filled rectangle would show.
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(tb.getPos(bar, kRoot, &rect), QVS_E_NOTFOUND);
  EXPECT_EQ(rect.left, 1) << "the rectangle is left alone";
}

inline void CheckRefused(const ToolbarExports& tb, const exports_items::Refusal& row) {
  exports_items::CheckRefused(tb.items, row);
  SCOPED_TRACE(row.what);
  RECT rect{};
  EXPECT_EQ(tb.findIndex(row.control, row.item), 0);
  EXPECT_EQ(tb.childItem(row.control, row.item, 0), nullptr);
  // All three calls are made, from left to right, while the list is built; the loop then only
  // compares their codes.
  for (int code : {tb.getPos(row.control, row.item, &rect), tb.select(row.control, row.item),
                   tb.setTabWindow(row.control, row.item, L"none", L"pane")})
    EXPECT_EQ(code, QVS_E_NOTFOUND);
}

}  // namespace exports_toolbar
