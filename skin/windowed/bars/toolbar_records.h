// The notification codes and records the engine's tool bars (windowed,
// windowless and the tab strips over them) send their host.
#pragma once

#include "platform/ui/controls/tree_view.h"
#include "platform/ui/window.h"

// Notification codes of the tool bars (besides the click codes -2, -3, -5, -6).
constexpr int QVS_TBN_SELCHANGED = -802;
constexpr int QVS_TBN_ITEMEXPANDING = -803;
constexpr int QVS_TBN_ITEMEXPANDED = -804;
constexpr int QVS_TBN_DELETEITEM = -805;
constexpr int QVS_TBN_CLOSEITEM = -808;

// One item of a notification record.
struct QVSTBNMITEM {
  UINT mask;
  HTREEITEM hItem;       // the item's handle (a windowless list's row: its row handle)
  const wchar_t* pszId;  // the item's id, valid while the handler runs
  UINT state;
  DWORD_PTR dwData;  // the item data, pointer-sized
};

// The record of every tool-bar notification, zeroed before use.
struct QVSNMTOOLBAR {
  NMHDR hdr;  // filled by SendNotify
  UINT action;
  QVSTBNMITEM itemOld;  // "first item"
  QVSTBNMITEM itemNew;  // "second item"
  POINT ptDrag;         // skin coordinates
};
