// The records a window proxy exchanges with its host and with itself: the
// registered action messages, the command-UI record, the notification records
// of the proxy's own codes and the records of synchronous proxy actions.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/ui/window_messages.h"
#include "platform/win/types.h"

class CQVSInstHost;
class CQVSCtrlInst;
class CQVSDrawElementInst;

// Registered when the library loads ("QVS_MSG_PXYACT", "QVS_MSG_PXYSYNCACT").
// wParam of both is the proxy's id in the live-proxy registry, never a pointer.
extern UINT QVS_MSG_PXYACT;
extern UINT QVS_MSG_PXYSYNCACT;
// The host's notify message; 0 until the engine registers it or the host sets one.
extern UINT QVS_MSG_NOTIFY;

// Actions of QVS_MSG_PXYACT (low 16 bits of lParam; the high 16 bits are a parameter).
constexpr UINT QVS_PXYACT_CONTENT = 0;
constexpr UINT QVS_PXYACT_STATE = 1;
constexpr UINT QVS_PXYACT_PRESENT = 2;
constexpr UINT QVS_PXYACT_LAYOUT = 3;
constexpr UINT QVS_PXYACT_REDRAW = 4;

// Notification codes the proxy sends.
constexpr int QVS_NM_CLICK = -1802;
constexpr int QVS_NM_UPDATECMDUI = -1803;
constexpr int QVS_NM_DRAGENTER = -1804;
constexpr int QVS_NM_DRAGLEAVE = -1805;
constexpr int QVS_NM_DRAGOVER = -1806;
constexpr int QVS_NM_DROP = -1807;

constexpr int QVS_CMDUI_TEXT_LEN = 1024;

// One command element's command-UI state, filled by the instance tree and
// handed to the host. Flags: bit 0 disabled (on entry: disable when no
// handler), bit 1 checked.
struct tagQVSCMDUI {
  UINT nID;
  DWORD dwFlags;
  CQVSInstHost* pWndless;  // the windowless control's proxy, else null
  CQVSCtrlInst* pCtrlInst;
  CQVSDrawElementInst* pElement;
  const wchar_t* pszName;
  wchar_t* pszText;  // points at szText
  wchar_t szText[QVS_CMDUI_TEXT_LEN];
};

// -1802: an element was clicked.
struct tagQVSNMCLICK {
  NMHDR hdr;
  const wchar_t* pszElement;  // the element's identifier
  UINT_PTR nValue1;           // the command, or the element's menu
  UINT_PTR nValue2;           // the click's flag
};

// -1803: the host may change the enabled and checked state of a command.
struct tagQVSNMCMDUI {
  NMHDR hdr;
  const wchar_t* pszName;
  UINT nID;
  int bEnable;
  int bCheck;
  CQVSDrawElementInst* pElement;
};

// -1804, -1806, -1807 (the receiver sets bAccept) and -1805 (no answer).
struct tagQVSNMDRAG {
  NMHDR hdr;
  HWND hwndSource;
  int bAccept;
  const wchar_t* pszElement;  // the dragged element's identifier
  CQVSDrawElementInst* pElement;
  void* pData;
};

// Record of QVS_MSG_PXYSYNCACT (lParam). Code 0 applies a request
// (RequestUpdate); 1 relayout, 2 view rectangle, 3 visible rectangle.
struct tagQVSPXYACTION {
  int nCode;
  int x, y, cx, cy;
  UINT uFlags;
  // code 0
  DWORD dwDrawBits;
  BOOL bHasRect;
  RECT rc;
  BOOL bRelayout, bNow, bPost, bContent;
  // codes 1 to 3 sent by SendRectChange: the old and new value (a size
  // change, code 1, keeps the sizes in right and bottom).
  RECT rcOld, rcNew;
};
