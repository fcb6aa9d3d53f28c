// Window classes, window creation and destruction, the window tree, styles
// and window data, properties, text, look-up, and geometry (position, size,
// z-order, visibility, coordinate mapping).
//
// HWNDs are 32-bit handle numbers (table index in the low word, a reuse
// counter in the high word), never pointers: a stale handle fails with
// ERROR_INVALID_WINDOW_HANDLE. A window belongs to the thread that creates
// it; calls from other threads that make messages are sent to that thread.
#pragma once

#include "platform/ui/window_messages.h"
#include "platform/ui/window_styles.h"
#include "platform/win/resources.h"

#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_INVALID_MENU_HANDLE 1401L
#define ERROR_INVALID_CURSOR_HANDLE 1402L
#define ERROR_INVALID_HOOK_HANDLE 1404L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_NO_WILDCARD_CHARACTERS 1417L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L
#define ERROR_HOOK_NOT_INSTALLED 1431L
#define ERROR_INVALID_HOOK_FILTER 1426L
#define ERROR_HOOK_NEEDS_HMOD 1428L
#define ERROR_INVALID_FILTER_PROC 1427L
#define ERROR_NOT_CHILD_WINDOW 1442L

#define MAKEINTATOM(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))

typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

typedef struct tagWNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or (HBRUSH)(COLOR_x + 1) for a system colour
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXW, *PWNDCLASSEXW, *LPWNDCLASSEXW;
typedef WNDCLASSEXW WNDCLASSEX;

typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;
typedef WNDCLASSW WNDCLASS;

// Classes. A class name (or atom) is unique per process here; a second
// registration fails with ERROR_CLASS_ALREADY_EXISTS, an unknown name with
// ERROR_CANNOT_FIND_WND_CLASS (creation) or ERROR_CLASS_DOES_NOT_EXIST.
ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx);
ATOM RegisterClassW(const WNDCLASSW* lpWndClass);
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpwcx);
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR lpClassName, LPWNDCLASSW lpWndClass);
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
ULONG_PTR GetClassLongPtrW(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
DWORD GetClassLongW(HWND hWnd, int nIndex);
inline ATOM RegisterClassEx(const WNDCLASSEXW* c) { return RegisterClassExW(c); }
inline ATOM RegisterClass(const WNDCLASSW* c) { return RegisterClassW(c); }
inline BOOL UnregisterClass(LPCWSTR n, HINSTANCE h) { return UnregisterClassW(n, h); }
inline BOOL GetClassInfoEx(HINSTANCE h, LPCWSTR n, LPWNDCLASSEXW c) { return GetClassInfoExW(h, n, c); }
inline BOOL GetClassInfo(HINSTANCE h, LPCWSTR n, LPWNDCLASSW c) { return GetClassInfoW(h, n, c); }
inline int GetClassName(HWND w, LPWSTR n, int c) { return GetClassNameW(w, n, c); }
inline ULONG_PTR GetClassLongPtr(HWND w, int i) { return GetClassLongPtrW(w, i); }
inline ULONG_PTR SetClassLongPtr(HWND w, int i, LONG_PTR v) { return SetClassLongPtrW(w, i, v); }

// Creation: WM_GETMINMAXINFO (top-level), WM_NCCREATE, WM_NCCALCSIZE,
// WM_CREATE, then WM_SIZE/WM_MOVE and, with WS_VISIBLE, showing. A window
// procedure answering FALSE to WM_NCCREATE or -1 to WM_CREATE destroys the
// window; the call then returns null. hMenu is a child's control id.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam);
inline HWND CreateWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                          int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  return CreateWindowExW(0, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, hMenu,
                         hInstance, lpParam);
}
inline HWND CreateWindowEx(DWORD ex, LPCWSTR c, LPCWSTR n, DWORD s, int x, int y, int w, int h, HWND p,
                           HMENU m, HINSTANCE i, LPVOID l) {
  return CreateWindowExW(ex, c, n, s, x, y, w, h, p, m, i, l);
}
// Hides, sends WM_DESTROY (window, then children), WM_NCDESTROY (children
// first); owned windows go first. Only the owning thread may destroy a window
// (ERROR_ACCESS_DENIED otherwise).
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL CloseWindow(HWND hWnd);  // minimises

// The tree.
HWND GetDesktopWindow();
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetParent(HWND hWnd);  // a child's parent, a top-level's owner
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
HWND GetTopWindow(HWND hWnd);
HWND GetNextWindow(HWND hWnd, UINT wCmd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
HWND GetLastActivePopup(HWND hWnd);

// Window data.
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLongW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
inline LONG_PTR GetWindowLongPtr(HWND w, int i) { return GetWindowLongPtrW(w, i); }
inline LONG_PTR SetWindowLongPtr(HWND w, int i, LONG_PTR v) { return SetWindowLongPtrW(w, i, v); }
inline LONG GetWindowLong(HWND w, int i) { return GetWindowLongW(w, i); }
inline LONG SetWindowLong(HWND w, int i, LONG v) { return SetWindowLongW(w, i, v); }

// Properties.
BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData);
HANDLE GetPropW(HWND hWnd, LPCWSTR lpString);
HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString);
inline BOOL SetProp(HWND w, LPCWSTR n, HANDLE d) { return SetPropW(w, n, d); }
inline HANDLE GetProp(HWND w, LPCWSTR n) { return GetPropW(w, n); }
inline HANDLE RemoveProp(HWND w, LPCWSTR n) { return RemovePropW(w, n); }

// Text (WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH).
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
inline BOOL SetWindowText(HWND w, LPCWSTR s) { return SetWindowTextW(w, s); }
inline int GetWindowText(HWND w, LPWSTR s, int n) { return GetWindowTextW(w, s, n); }
inline int GetWindowTextLength(HWND w) { return GetWindowTextLengthW(w); }

// Look-up by class and title (null matches any); top-level windows only.
HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName);
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow);
inline HWND FindWindow(LPCWSTR c, LPCWSTR n) { return FindWindowW(c, n); }
inline HWND FindWindowEx(HWND p, HWND a, LPCWSTR c, LPCWSTR n) { return FindWindowExW(p, a, c, n); }

// Geometry. Window rectangles are screen coordinates; a child's position is
// relative to its parent's client area.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL BringWindowToTop(HWND hWnd);
// Returns whether the window was visible before. Only the screen thread's
// windows can be shown (others fail with ERROR_ACCESS_DENIED).
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL ShowWindowAsync(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);  // this window and every ancestor WS_VISIBLE
BOOL IsWindowEnabled(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);  // returns whether it was disabled
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);
HWND RealChildWindowFromPoint(HWND hwndParent, POINT ptParentClientCoords);

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *PWINDOWPLACEMENT, *LPWINDOWPLACEMENT;
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

// Activation (WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP in Windows' order).
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
BOOL FlashWindow(HWND hWnd, BOOL bInvert);
