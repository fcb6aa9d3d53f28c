// The records the list-like control windows (the list box and the grid)
// send their host: one item part, the item notification, the end of a drag,
// and the element click (-1802) and command-state (-1803) records with the
// item that holds the element. Every record is zeroed before it is filled.
#pragma once

#include "platform/ui/window.h"
#include "skin/instances/pxy_records.h"

class CQVListNode;

// Item handles are the items' links in the control's item list.
using QVSLISTITEM = CQVListNode*;

// Notification codes of the list-like controls.
constexpr int QVS_LVN_CLICK = -2;
constexpr int QVS_LVN_DBLCLK = -3;
constexpr int QVS_LVN_RCLICK = -5;
constexpr int QVS_LVN_RDBLCLK = -6;
constexpr int QVS_LVN_SELCHANGED = -402;
constexpr int QVS_LVN_BEGINDRAG = -407;
constexpr int QVS_LVN_DELETEITEM = -409;
constexpr int QVS_LVN_DELETEALLITEMS = -410;
constexpr int QVS_LVN_ENDDRAG = -503;
constexpr int QVS_LVN_COMPAREITEM = -504;

// Notification codes of the grid beyond the list box's.
constexpr int QVS_LVN_ITEMMOUSEENTER = -501;
constexpr int QVS_LVN_ITEMMOUSELEAVE = -502;

// Masks of an item part: handle, state and data; and the item id with them.
constexpr UINT QVS_LVIF_ITEM = 28;
constexpr UINT QVS_LVIF_ITEMID = 284;

// Selection actions.
constexpr UINT QVS_LVA_DELETE = 0;
constexpr UINT QVS_LVA_MOUSE = 1;
constexpr UINT QVS_LVA_KEYBOARD = 2;
constexpr UINT QVS_LVA_PROGRAM = 3;

// Item state bits carried in the records.
constexpr UINT QVS_LVIS_SELECTED = 0x2;

// One item of a record: zero when the record names no item.
struct tagQVSNMITEM {
  UINT mask;
  QVSLISTITEM hItem;
  const wchar_t* pszId;  // the item's name, valid while the notification runs (mask 284 only)
  UINT reserved1;
  UINT state;
  UINT reserved2[6];
  DWORD_PTR lParam;  // the host's item data
};

struct tagQVSNMLIST {
  NMHDR hdr;
  UINT action;
  tagQVSNMITEM itemOld;
  tagQVSNMITEM itemNew;
  POINT pt;
};

struct tagQVSNMLISTENDDRAG {
  NMHDR hdr;
  tagQVSNMITEM item;
  HWND hwndTarget;
  POINT pt;  // screen coordinates
};

// -1802 and -1803 with the item that holds the element.
struct tagQVSNMLISTCLICK {
  tagQVSNMCLICK base;
  tagQVSNMITEM item;
};

struct tagQVSNMLISTCMDUI {
  tagQVSNMCMDUI base;
  tagQVSNMITEM item;
};
