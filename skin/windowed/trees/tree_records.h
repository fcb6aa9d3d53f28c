// The notification codes and records the engine's two trees (the tree
// window and the windowless tree) send their host.
#pragma once

#include "platform/ui/controls/tree_view.h"
#include "platform/ui/window.h"

// Notification codes of the trees.
constexpr int QVS_TVN_CLICK = -2;
constexpr int QVS_TVN_DBLCLK = -3;
constexpr int QVS_TVN_RCLICK = -5;
constexpr int QVS_TVN_RDBLCLK = -6;
constexpr int QVS_TVN_SELCHANGED = -402;
constexpr int QVS_TVN_ITEMEXPANDING = -405;
constexpr int QVS_TVN_ITEMEXPANDED = -406;
constexpr int QVS_TVN_BEGINDRAG = -407;
constexpr int QVS_TVN_DELETEITEM = -409;
constexpr int QVS_TVN_MOUSEENTER = -501;
constexpr int QVS_TVN_MOUSELEAVE = -502;
constexpr int QVS_TVN_ENDDRAG = -503;
constexpr int QVS_TVN_COMPARE = -504;

// Selection causes.
constexpr int QVS_TVC_BYMOUSE = 1;
constexpr int QVS_TVC_BYKEYBOARD = 2;

// One item of a record: zero when the record names no item.
struct QVSNMTVITEM {
  UINT mask;  // the tree's item mask when an item is named
  HTREEITEM hItem;
  UINT state;
  const wchar_t*
      pszId;      // the item's id (null for a tree whose items have none), valid while the notification runs
  LPARAM lParam;  // the item data
};

// The record of every notification but the end of a drag.
struct QVSNMTREECTRL {
  NMHDR hdr;
  UINT action;
  QVSNMTVITEM itemOld;  // the first item
  QVSNMTVITEM itemNew;  // the second item
  POINT ptDrag;
};
