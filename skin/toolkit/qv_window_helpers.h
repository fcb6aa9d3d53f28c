// Small window helpers of the skin engine: CQVWnd, the base of its own plain
// windows (drag images), a formatted message box, child look-up, client to
// window coordinates, the active-application test and CWaitCursorEx.
#pragma once

#include <string>

#include "platform/ui/windows_ui.h"

class CQVWnd {
 public:
  CQVWnd() = default;
  CQVWnd(const CQVWnd&) = delete;
  CQVWnd& operator=(const CQVWnd&) = delete;
  // Destroys the window when one still exists.
  virtual ~CQVWnd();

  // The window class name used for registering and creating.
  virtual LPCWSTR GetClassName() = 0;
  // Default: the system's default processing for the object's window.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The window procedure of every CQVWnd class: the object's WindowProc for
  // windows in the map, default processing for the others. At WM_NCDESTROY
  // the object lets go of its window.
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

  // 1 when the class is registered (now or before) for the instance; 0 after
  // telling the user with a message box.
  int RegisterWndClass(HINSTANCE hInstance);
  // A disabled, click-through, always-on-top layered popup at the rectangle,
  // never taking focus; 1, or 0 when it cannot be created.
  int CreateLayeredPopup(const RECT& rect, HINSTANCE hInstance);

  HWND GetSafeHwnd() const { return m_hWnd; }

  HWND m_hWnd = nullptr;  // null while no window exists
};

// At most this many characters of a formatted message box text are shown.
constexpr int kQvMessageBoxTextMax = 2047;

int QvMessageBoxFormatArgs(HWND hWnd, LPCWSTR caption, UINT type, LPCWSTR format, ...);

// Formats with the layer's Windows rules and shows the text with MessageBoxW;
// returns the box's answer.
template <class... A>
int QvMessageBoxFormat(HWND hWnd, LPCWSTR caption, UINT type, LPCWSTR format, const A&... args) {
  return QvMessageBoxFormatArgs(hWnd, caption, type, format, win::detail::FormatArg(args)...);
}

// The child with the id when the id is not 0 and there is one; else the first
// direct child whose text equals `text` ignoring case; null when none.
HWND QvFindChildWindow(HWND parent, LPCWSTR text, int controlId);

// A point in the window's client coordinates, made relative to the window's
// outer top-left corner. FALSE, the point unchanged, for no window.
BOOL QvClientToWindow(HWND hWnd, POINT* point);

// Whether the window's application is the active one: true for a window whose
// parent is the desktop; otherwise the top of its parent and owner chain has
// the foreground window as its last active pop-up. False for no window.
bool QvIsWindowActive(HWND hWnd);

// Keeps a window disabled while a control works (the clipboard), and ends the
// application's wait cursor when it goes.
class CWaitCursorEx {
 public:
  explicit CWaitCursorEx(HWND hWnd = nullptr);
  CWaitCursorEx(const CWaitCursorEx&) = delete;
  CWaitCursorEx& operator=(const CWaitCursorEx&) = delete;
  virtual ~CWaitCursorEx();

 private:
  HWND m_hWnd;
};
