// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

UINT QVS_MSG_PXYACT = 0;
UINT QVS_MSG_PXYSYNCACT = 0;
UINT QVS_MSG_NOTIFY = 0;
CQVSWndPxy* QvsFindLivePxy(UINT) { return nullptr; }
CQVSWndPxy* QvsFindPxyByHwnd(HWND) { return nullptr; }
BOOL QvsHandlePxyMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
