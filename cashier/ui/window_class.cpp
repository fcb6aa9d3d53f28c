/*
 * Looks the name up on the program's module before registering it, so repeated calls succeed and
 * the first registration's style and cursor stay in force.
 */
#include "cashier/ui/window_class.h"

#include "platform/afx/afxwin.h"

BOOL PelkRegisterWindowClass(LPCWSTR lpszClassName, BOOL bArrowCursor) {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (::GetClassInfoExW(instance, lpszClassName, &wc)) return TRUE;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = bArrowCursor ? ::LoadCursorW(nullptr, IDC_ARROW) : nullptr;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = lpszClassName;
  if (::RegisterClassExW(&wc) != 0) return TRUE;
  // Another thread may register the name after the look-up; that counts as done too.
  return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
