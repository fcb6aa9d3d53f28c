// Keyboard, mouse, focus, capture, mouse tracking, injected input, cursors
// and the caret.
#pragma once

#include "platform/ui/virtual_keys.h"
#include "platform/ui/window.h"

// Mouse message wParam bits.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040
#define WHEEL_DELTA 120
#define XBUTTON1 0x0001
#define XBUTTON2 0x0002

// Focus and capture.
HWND SetFocus(HWND hWnd);
// With no focus window, RouteKey sends keys to the active window as WM_SYSKEYDOWN and WM_SYSKEYUP,
// and RouteText drops text.
HWND GetFocus();
// Capture taken while handling a press already holds for the moves queued behind it, because the
// stream routes the next event only once the screen thread has taken its waiting input messages.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Mouse tracking.
#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT e) { return TrackMouseEvent(e); }
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT uInterval);
BOOL DragDetect(HWND hwnd, POINT pt);

// Key state.
SHORT GetKeyState(int nVirtKey);
// Reads the state updated as an event joins the stream, so it can run ahead of GetKeyState, which
// follows the messages this thread has retrieved. Only bit 0x8000 is returned: a toggled key that
// is up gives 0.
SHORT GetAsyncKeyState(int vKey);
// Fills 256 bytes, one per virtual key, from the calling thread's state; a null pointer gives
// FALSE.
BOOL GetKeyboardState(PBYTE lpKeyState);
// Changes the calling thread's state only and keeps just bits 0x80 (down) and 0x01 (toggled) of
// each byte. Sides are not combined: setting VK_LSHIFT leaves VK_SHIFT, which TranslateMessage
// reads, as the caller gave it.
BOOL SetKeyboardState(LPBYTE lpKeyState);
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3
UINT MapVirtualKeyW(UINT uCode, UINT uMapType);
inline UINT MapVirtualKey(UINT uCode, UINT uMapType) { return MapVirtualKeyW(uCode, uMapType); }
// Tries codes 0x08 to 0xFE, each without Shift and then with it, and the first match wins. A
// character found on key 0x41 only with Shift gives 0x141; one found on no key gives -1.
SHORT VkKeyScanW(WCHAR ch);
// Works from lpKeyState alone, ignoring the scan code and flags. It writes at most one character,
// ended with a null only if cchBuff exceeds 1. With Ctrl down, only control characters come out;
// no character returns 0.
int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff,
              UINT wFlags);

// Injected input.
#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define INPUT_HARDWARE 2
#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_XDOWN 0x0080
#define MOUSEEVENTF_XUP 0x0100
#define MOUSEEVENTF_WHEEL 0x0800
#define MOUSEEVENTF_HWHEEL 0x01000
#define MOUSEEVENTF_MOVE_NOCOALESCE 0x2000
#define MOUSEEVENTF_VIRTUALDESK 0x4000
#define MOUSEEVENTF_ABSOLUTE 0x8000
#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
// The character travels in the high word of the key message's wParam, above VK_PACKET, and
// TranslateMessage posts it from there. Such messages leave the thread's key state alone.
#define KEYEVENTF_UNICODE 0x0004
#define KEYEVENTF_SCANCODE 0x0008

typedef struct tagMOUSEINPUT {
  LONG dx;
  LONG dy;
  // Signed wheel distance kept in an unsigned field: one notch back, -120, is stored as
  // 0xFFFFFF88.
  DWORD mouseData;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} MOUSEINPUT, *PMOUSEINPUT, *LPMOUSEINPUT;

typedef struct tagKEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;
  ULONG_PTR dwExtraInfo;
} KEYBDINPUT, *PKEYBDINPUT, *LPKEYBDINPUT;

typedef struct tagHARDWAREINPUT {
  DWORD uMsg;
  WORD wParamL;
  WORD wParamH;
} HARDWAREINPUT, *PHARDWAREINPUT, *LPHARDWAREINPUT;

typedef struct tagINPUT {
  DWORD type;
  // The members share storage, so type must say which one was filled in.
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
    HARDWAREINPUT hi;
  };
} INPUT, *PINPUT, *LPINPUT;

// Feeds the screen thread's input stream, as the back end's events do.
UINT SendInput(UINT cInputs, LPINPUT pInputs, int cbSize);
void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo);
void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo);

// Cursors.
#define IDC_ARROW MAKEINTRESOURCEW(32512)
// These names are integers carried in a pointer, so they must not be read as strings.
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZE MAKEINTRESOURCEW(32640)
#define IDC_ICON MAKEINTRESOURCEW(32641)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
inline HCURSOR LoadCursor(HINSTANCE h, LPCWSTR n) { return LoadCursorW(h, n); }
// A .cur or .ani file; the hot spot is kept, .ani frames animate at their rates.
HCURSOR LoadCursorFromFileW(LPCWSTR lpFileName);
inline HCURSOR LoadCursorFromFile(LPCWSTR f) { return LoadCursorFromFileW(f); }
HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight,
                     const void* pvANDPlane, const void* pvXORPlane);
BOOL DestroyCursor(HCURSOR hCursor);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
int ShowCursor(BOOL bShow);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
// A null rectangle frees the cursor again.
BOOL ClipCursor(const RECT* lpRect);

// The caret: one per thread, blinking on a layer timer.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);
