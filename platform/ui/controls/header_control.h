// The column header ("SysHeader32"): items with text, format and width, in a
// row; clicks, divider drags and their notices.
#pragma once

#include "platform/ui/window.h"

// Callers create the control by this name and HeaderClass registers it under the same one.
#define WC_HEADERW L"SysHeader32"

#define HDS_HORZ 0x0000
// HeaderProc acts on HDS_BUTTONS (items can be pressed) and HDS_HIDDEN (HDM_LAYOUT gives height
// 0).
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
// Width and height share one bit because both are carried in cxy.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// Covers both alignment bits; compare the masked value, as HDF_LEFT is 0.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

// mask tells which fields count, in both directions. To read the text the caller sets HDI_TEXT and
// supplies pszText with its size, in characters including the NUL, in cchTextMax.
typedef struct _HD_ITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HANDLE hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
  UINT type;
  void* pvFilter;
  UINT state;
} HDITEMW, *LPHDITEMW;
typedef HDITEMW HDITEM;

// prc is the area to share out and is changed by the call; pwpos receives the place for the
// header. Both must be set, or HDM_LAYOUT fails.
typedef struct _HD_LAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
} HDLAYOUT, *LPHDLAYOUT;

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

// The caller fills pt in client coordinates; flags and iItem are the answer, with iItem -1 off the
// items.
typedef struct _HD_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
} HDHITTESTINFO, *LPHDHITTESTINFO;

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_INSERTITEM HDM_INSERTITEMW
#define HDM_GETITEM HDM_GETITEMW
#define HDM_SETITEM HDM_SETITEMW

// The unsigned subtraction wraps on purpose: HDN_FIRST is 4294966996 and the codes count down from
// there, so HDN_ITEMCLICKW is 4294966974.
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGW
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDW
#define HDN_ITEMCLICK HDN_ITEMCLICKW
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKW
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKW
#define HDN_BEGINTRACK HDN_BEGINTRACKW
#define HDN_ENDTRACK HDN_ENDTRACKW
#define HDN_TRACK HDN_TRACKW

// hdr has to stay first: a receiver gets an NMHDR pointer, reads the code and then casts to this
// type. pitem is null in click notices.
typedef struct tagNMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
} NMHEADERW, *LPNMHEADERW;
typedef NMHEADERW NMHEADER;
typedef LPNMHEADERW LPNMHEADER;

inline int Header_GetItemCount(HWND hwnd) {
  return static_cast<int>(SendMessageW(hwnd, HDM_GETITEMCOUNT, 0, 0));
}
// Returns the index the item really got, which is lower than i when i lies past the end, or -1 for
// a null item or a negative index.
inline int Header_InsertItem(HWND hwnd, int i, const HDITEMW* item) {
  return static_cast<int>(
      SendMessageW(hwnd, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_DeleteItem(HWND hwnd, int i) {
  return static_cast<BOOL>(SendMessageW(hwnd, HDM_DELETEITEM, static_cast<WPARAM>(i), 0));
}
// item->mask must be set beforehand, since it selects what is filled in.
inline BOOL Header_GetItem(HWND hwnd, int i, HDITEMW* item) {
  return static_cast<BOOL>(
      SendMessageW(hwnd, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_SetItem(HWND hwnd, int i, const HDITEMW* item) {
  return static_cast<BOOL>(
      SendMessageW(hwnd, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)));
}
inline BOOL Header_GetItemRect(HWND hwnd, int i, RECT* rect) {
  return static_cast<BOOL>(
      SendMessageW(hwnd, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(rect)));
}
// Moves no window; the caller applies *layout->pwpos itself.
inline BOOL Header_Layout(HWND hwnd, HDLAYOUT* layout) {
  return static_cast<BOOL>(SendMessageW(hwnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)));
}
