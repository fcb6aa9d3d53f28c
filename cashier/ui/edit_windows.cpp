/*
 * Queries a bare window handle for its class and text, taking null as nothing.
 */
#include "cashier/ui/edit_windows.h"

#include <cwchar>

#include "platform/ui/windows_ui.h"

BOOL PelkIsEditWindow(HWND hwnd) {
  wchar_t name[64] = {};
  if (hwnd == nullptr || ::GetClassNameW(hwnd, name, 64) == 0) return FALSE;
  for (LPCWSTR edit : {L"Edit", L"Richedit", L"QVS_EDIT"})
    if (_wcsicmp(name, edit) == 0) return TRUE;
  return FALSE;
}

CString PelkWindowText(HWND hwnd) {
  CString text;
  const int length = hwnd != nullptr ? ::GetWindowTextLengthW(hwnd) : 0;
  if (length > 0) {
    ::GetWindowTextW(hwnd, text.GetBuffer(length + 1), length + 1);
    // Cuts the string at its null, since the text copied can be shorter than the length asked for.
    text.ReleaseBuffer();
  }
  return text;
}
