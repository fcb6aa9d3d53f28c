// The notification-area icon: Shell_NotifyIconW, exported as a
// StatusNotifierItem on the D-Bus session bus, balloons sent to the desktop's
// notification server.
//
// A host reports Activate, SecondaryActivate and ContextMenu; each comes back
// to the icon's window as its callback message with the button's down and up
// (WM_LBUTTONDOWN+UP, WM_MBUTTONDOWN+UP, WM_RBUTTONDOWN+UP), posted to the
// window's thread. Hosts report no double clicks. Without a
// StatusNotifierWatcher on the bus NIM_ADD fails.
#pragma once

#include <cstddef>

#include "platform/ui/window.h"
#include "platform/win/guid.h"

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIM_SETFOCUS 0x00000003
#define NIM_SETVERSION 0x00000004

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_STATE 0x00000008
#define NIF_INFO 0x00000010
#define NIF_GUID 0x00000020
#define NIF_REALTIME 0x00000040
#define NIF_SHOWTIP 0x00000080

#define NIS_HIDDEN 0x00000001
#define NIS_SHAREDICON 0x00000002

#define NIIF_NONE 0x00000000
#define NIIF_INFO 0x00000001
#define NIIF_WARNING 0x00000002
#define NIIF_ERROR 0x00000003
#define NIIF_USER 0x00000004
#define NIIF_ICON_MASK 0x0000000F
#define NIIF_NOSOUND 0x00000010

#define NOTIFYICON_VERSION 3
#define NOTIFYICON_VERSION_4 4

// Callback codes besides the mouse messages (version 3 and later).
#define NIN_SELECT (WM_USER + 0)
#define NIN_KEYSELECT (WM_USER + 1)
#define NIN_BALLOONSHOW (WM_USER + 2)
#define NIN_BALLOONHIDE (WM_USER + 3)
#define NIN_BALLOONTIMEOUT (WM_USER + 4)
#define NIN_BALLOONUSERCLICK (WM_USER + 5)

// The system's record: Windows' 952-byte version 3 layout (up to guidItem),
// its fields in their order and sizes of text, in the native layout
// (pointer-sized handles, 4-byte characters).
typedef struct _NOTIFYICONDATAW {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  WCHAR szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  WCHAR szInfoTitle[64];
  DWORD dwInfoFlags;
  GUID guidItem;
} NOTIFYICONDATAW, *PNOTIFYICONDATAW;
typedef NOTIFYICONDATAW NOTIFYICONDATA;

// The size Windows code writes into cbSize for this record; native callers
// write sizeof(NOTIFYICONDATAW). Both are taken.
#define NOTIFYICONDATAW_V3_WINDOWS_SIZE 952
#define NOTIFYICONDATAW_V3_SIZE sizeof(NOTIFYICONDATAW)
#define NOTIFYICONDATAW_V2_SIZE offsetof(NOTIFYICONDATAW, guidItem)

static_assert(sizeof(NOTIFYICONDATAW::szTip) / sizeof(WCHAR) == 128, "tip: 127 characters and the end");
static_assert(sizeof(NOTIFYICONDATAW::szInfo) / sizeof(WCHAR) == 256, "balloon text: 255 characters");
static_assert(sizeof(NOTIFYICONDATAW::szInfoTitle) / sizeof(WCHAR) == 64, "balloon title: 63 characters");
static_assert(offsetof(NOTIFYICONDATAW, guidItem) + sizeof(GUID) == sizeof(NOTIFYICONDATAW),
              "the version 3 record ends with guidItem");

// NIM_ADD, NIM_MODIFY, NIM_DELETE, NIM_SETVERSION for the icon (hWnd, uID).
// FALSE when the record is malformed, the icon is unknown (modify, delete) or
// known already (add), or the desktop has no StatusNotifierWatcher.
BOOL Shell_NotifyIconW(DWORD dwMessage, PNOTIFYICONDATAW lpData);
inline BOOL Shell_NotifyIcon(DWORD m, PNOTIFYICONDATAW d) { return Shell_NotifyIconW(m, d); }
