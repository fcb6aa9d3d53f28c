// How skinned controls reach the host: the window and message their
// notifications go to, the routing of the custom notify message through an
// MFC window's notification handlers, and the command-UI protocol by which
// the host decides, command by command, what a skinned menu, tool bar or
// window shows enabled, checked and with which text.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"
#include "skin/window/cmd_ui.h"

class CWnd;
class CMenu;

// --- notification ---
UINT qvsGetNotifyMessage();
// 0 switches the custom notify message off.
int qvsSetNotifyMessage(UINT message);
// control null: the window's control. Returns the previous notify window
// (null also when the window is not skinned); a null window restores the default.
HWND qvsSetNotifyWindow(HWND hwnd, void* control, HWND notifyWindow);
int qvsEnableCustomNotifyMessage(HWND hwnd, void* control, int enable);
int qvsEnableElementCommandNotify(HWND hwnd, void* control, int enable);
// Routes a notification that came by the custom notify message through the
// window's WM_NOTIFY handlers (the low 16 bits of its code); nonzero: handled.
BOOL qvsHandleNotifyMessage(CWnd* wnd, WPARAM wParam, LPARAM lParam, LRESULT* result);

// --- command UI ---
// Sends WM_IDLEUPDATECMDUI; the skinned window updates as it handles it.
int qvsUpdateCmdUI(HWND hwnd, int disableIfNoHandler);
// The same update at once; 17 when the window is not skinned.
int qvsUpdateCmdUIDirectly(HWND hwnd, int disableIfNoHandler);
int qvsSetUpdateCmdUICallbackMsg(UINT message);
UINT qvsGetUpdateCmdUICallbackMsg();
UINT qvsGetInitMenuPopupMsg();
// The frame window's popup-menu update for a host window that is no frame.
void qvsInitMenuPopup(CWnd* wnd, CMenu* menu, UINT index, BOOL sysMenu);
