// Result codes, object type ids and property value kinds of the skin model.
#pragma once

#include "platform/win/types.h"

// Result codes of the skin engine: QVS_OK or an error. Values 8, 23 and 26
// carry two names: the windowing runtime and the API name the same failure
// from their own side.
#define QVS_OK 0
#define QVS_E_ALREADYSKINNED 5
#define QVS_E_ALREADYEXISTS 6
#define QVS_E_WRONGWINDOW 7
#define QVS_E_SUBCLASSFAILED 8
#define QVS_E_NOPANEL 8
#define QVS_E_BADCTLTYPE 9
#define QVS_E_INVALIDARG 10
#define QVS_E_NULLARG 11
#define QVS_E_INVALIDHWND 12
#define QVS_E_LOADCTRLFAILED 13
#define QVS_E_OUTOFMEMORY 14
#define QVS_E_CREATEFAILED 15
#define QVS_E_ELEMENTNOTFOUND 16
#define QVS_E_WNDNOTFOUND 17
#define QVS_E_NOTFOUND 18
#define QVS_E_NOTSUPPORTED 19
#define QVS_E_FILEOPEN 20
#define QVS_E_BADXML 21
#define QVS_E_NULLSKIN 22
#define QVS_E_SKINFAILED 23
#define QVS_E_SKINWNDLESSFAILED 23
#define QVS_E_NOTHEME 24
#define QVS_E_WRONGTYPE 26
#define QVS_E_NOTGROUP 26
#define QVS_E_NOSCRIPT 27
#define QVS_E_SCRIPTLOAD 28
#define QVS_E_BUFFERTOOSMALL 29
// A document nests its elements deeper than QVS_MAX_NESTING.
#define QVS_E_TOODEEP 30

// The deepest nesting a skin document, and a tree of element instances, may
// have: far above any real skin, low enough that loading, skinning and
// freeing never run out of stack.
#define QVS_MAX_NESTING 256

typedef DWORD COLORREF;

// Object ids below this have no document part: run-time objects.
constexpr DWORD kQvsDocumentIdBase = 0x10000;
// Passed as the object id of a new object: take one from the set's run-time id space.
constexpr DWORD QVS_RUNTIME_OBJID = 0xFFFFFFFFu;

enum QVS_OBJTYPE : UINT {
  QVS_OBJ_UNKNOWN = 0,
  QVS_OBJ_RESROOT = 1,
  QVS_OBJ_SCRIPTROOT = 2,
  QVS_OBJ_FONTROOT = 3,
  QVS_OBJ_COLORROOT = 4,
  QVS_OBJ_IMAGEROOT = 5,
  QVS_OBJ_CURSORROOT = 6,
  QVS_OBJ_CMDROOT = 7,
  QVS_OBJ_MENUROOT = 8,
  QVS_OBJ_SCRIPT = 9,
  QVS_OBJ_FONT = 10,
  QVS_OBJ_COLOR = 11,
  QVS_OBJ_IMAGE = 12,
  QVS_OBJ_CURSOR = 13,
  QVS_OBJ_CMD = 14,
  QVS_OBJ_MENU = 15,
  QVS_OBJ_ELEMENTS = 16,
  QVS_OBJ_LINE = 17,
  QVS_OBJ_RECT = 18,
  QVS_OBJ_TEXT = 19,
  QVS_OBJ_IMAGEELM = 20,
  QVS_OBJ_REGIONS = 21,
  QVS_OBJ_REGION = 22,
  QVS_OBJ_CTRLELM = 23,
  QVS_OBJ_GROUP = 39,
  QVS_OBJ_TBITEM = 40,
  QVS_OBJ_LINEARLAYOUT = 41,
  QVS_OBJ_MUTEXLAYOUT = 42,
  QVS_OBJ_GRIDLAYOUT = 43,
  QVS_OBJ_WINDOWS = 44,
  QVS_OBJ_LAST = 95,
};

// Value kinds: codes below 0x10000 are VARIANT types, the others the engine's own.
enum QVS_PT : UINT {
  QVS_PT_STATE = 0x10001,
  QVS_PT_COLOR = 0x10002,
  QVS_PT_HALIGN = 0x10004,
  QVS_PT_VALIGN = 0x10005,
  QVS_PT_DIRECTION = 0x10006,
  QVS_PT_ORIENT = 0x10007,
  QVS_PT_HPOS = 0x10008,
  QVS_PT_VPOS = 0x10009,
  QVS_PT_HSIZE = 0x1000A,
  QVS_PT_VSIZE = 0x1000B,
  QVS_PT_BORDER = 0x1000C,
  QVS_PT_SPECIAL = 0x10020,  // from here the special readers and writers answer
  QVS_PT_CACHEMODE = 0x10021,
  QVS_PT_COLORSTYLE = 0x10022,
  QVS_PT_DISPAREA = 0x10023,
  QVS_PT_PAINTMODE = 0x10024,
  QVS_PT_CLIPMODE = 0x10025,
  QVS_PT_LINESTYLE = 0x10026,
  QVS_PT_GRADIENT = 0x10027,
  QVS_PT_RECTSTYLE = 0x10028,
  QVS_PT_GRADIENT2 = 0x10029,
  QVS_PT_RGNTYPE = 0x1002A,
  QVS_PT_RGNSHAPE = 0x1002B,
  QVS_PT_RGNCOMBINE = 0x1002C,
  QVS_PT_GROUPTYPE = 0x1002D,  // read by its own parser only
  QVS_PT_HOVERRANGE = 0x1002E,
  QVS_PT_HITTEST = 0x1002F,
  QVS_PT_BUTTONTYPE = 0x10030,
  QVS_PT_CHECKSTATE = 0x10031,
  QVS_PT_COMBOTYPE = 0x10032,
  QVS_PT_COMBOSORT = 0x10033,  // read by its own parser only
  QVS_PT_LISTMODE = 0x10034,
  QVS_PT_ARROWSTYLE = 0x10035,
};

// Position codes of the skin lists (the tree root, first and last position).
constexpr DWORD QVS_POS_ROOT = 0xFFFF0000u;
constexpr DWORD QVS_POS_FIRST = 0xFFFF0001u;
constexpr DWORD QVS_POS_LAST = 0xFFFF0002u;

class CQVSObject;
class CQVSSet;
class CQVSXml;
