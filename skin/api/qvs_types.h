// What a host program needs beside the exported functions themselves: the
// result codes, the control and element kinds it names, and the records the
// exports exchange. Every handle is an opaque pointer owned by the engine.
#pragma once

#include "skin/instances/pxy_records.h"
#include "skin/model/element_info.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_types.h"

// The control kind a window is skinned as; values above 19 are refused.
enum QVS_CTLTYPE : int {
  QVS_CTLTYPE_OTHER = 0,
  QVS_CTLTYPE_ANIMATION = 1,
  QVS_CTLTYPE_BUTTON = 2,
  QVS_CTLTYPE_COMBOBOX = 3,
  QVS_CTLTYPE_DIALOG = 4,
  QVS_CTLTYPE_EDIT = 5,
  QVS_CTLTYPE_GRID = 6,
  QVS_CTLTYPE_HEADER = 7,
  QVS_CTLTYPE_GRIDBTNPANEL = 8,
  QVS_CTLTYPE_LISTBOX = 9,
  QVS_CTLTYPE_MENU = 10,
  QVS_CTLTYPE_PROGRESS = 11,
  QVS_CTLTYPE_RICHEDIT = 12,
  QVS_CTLTYPE_SCROLLBAR = 13,
  QVS_CTLTYPE_SLIDER = 14,
  QVS_CTLTYPE_STATIC = 15,
  QVS_CTLTYPE_TABCTRL = 16,
  QVS_CTLTYPE_TOOLBAR = 17,
  QVS_CTLTYPE_TRAY = 18,
  QVS_CTLTYPE_TREE = 19,
};

// The kind of element qvsCreateElement makes; values outside 0 to 26 are refused.
enum QVS_ELMTYPE : int {
  QVS_ELMTYPE_NONE = 0,
  QVS_ELMTYPE_LINE = 1,
  QVS_ELMTYPE_RECT = 2,
  QVS_ELMTYPE_TEXT = 3,
  QVS_ELMTYPE_IMAGE = 4,
  QVS_ELMTYPE_REGIONS = 5,
  QVS_ELMTYPE_RGN = 6,
  QVS_ELMTYPE_GROUP = 7,
  QVS_ELMTYPE_TBITEM = 8,
  QVS_ELMTYPE_CTRL = 9,
  QVS_ELMTYPE_BUTTON = 10,
  QVS_ELMTYPE_EDITCTRL = 11,
  QVS_ELMTYPE_COMBOBOX = 12,
  QVS_ELMTYPE_GRIDCTRL = 13,
  QVS_ELMTYPE_HEADER = 14,
  QVS_ELMTYPE_LISTVIEW = 15,
  QVS_ELMTYPE_LISTBOX = 16,
  QVS_ELMTYPE_PANEL = 17,
  QVS_ELMTYPE_PROGRESS = 18,
  QVS_ELMTYPE_TOOLBAR = 19,
  QVS_ELMTYPE_TABCTRL = 20,
  QVS_ELMTYPE_TRAYCTRL = 21,
  QVS_ELMTYPE_TREECTRL = 22,
  QVS_ELMTYPE_SPLITTER = 23,
  QVS_ELMTYPE_LINELEARLAYOUT = 24,
  QVS_ELMTYPE_MUTEXLAYOUT = 25,
  QVS_ELMTYPE_GRIDLAYOUT = 26,
};

// The object type of an element kind's definitions; -1 outside 0 to 26.
int QvsObjectTypeOfElmType(int elmType);

// qvsRedraw's rectangle that adds no area to the pending update.
#define QVS_REDRAW_NOAREA (reinterpret_cast<const RECT*>(static_cast<INT_PTR>(-1)))

// The element's state bits as the element exports report them.
constexpr DWORD QVS_ELMSTATE_DISABLED = 0x40;
constexpr DWORD QVS_ELMSTATE_CHECKED = 0x80;
