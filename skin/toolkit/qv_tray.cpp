/*
 * Builds a NOTIFYICONDATAW from whichever values are given and passes it to Shell_NotifyIconW.
 * Adding, changing and deleting all go through QvMakeNotifyIconData, which pairs each optional
 * field with its NIF_ flag, and nothing is kept between calls.
 */
#include "skin/toolkit/qv_tray.h"

#include <cwchar>

namespace {

// Copies at most N - 1 characters and always terminates.
template <size_t N>
void CopyCut(WCHAR (&field)[N], LPCWSTR text) {
  // The bound leaves room for the terminator: for a field of 128 units, n is at most 127 and
  // field[127] takes the zero.
  const size_t n = wcsnlen(text, N - 1);
  wmemcpy(field, text, n);
  field[n] = L'\0';
}

}  // namespace

NOTIFYICONDATAW QvMakeNotifyIconData(HWND hWnd, UINT callbackMessage, UINT iconId, HICON icon, LPCWSTR tip,
                                     LPCWSTR balloonTitle, LPCWSTR balloonText) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = hWnd;
  data.uID = iconId;
  if (callbackMessage != 0) {
    data.uFlags |= NIF_MESSAGE;
    data.uCallbackMessage = callbackMessage;
  }
  if (icon != nullptr) {
    data.uFlags |= NIF_ICON;
    data.hIcon = icon;
  }
  if (tip != nullptr) {
    data.uFlags |= NIF_TIP;
    CopyCut(data.szTip, tip);
  }
  // The record starts zeroed, so a title without a text goes out with an empty szInfo.
  if (balloonTitle != nullptr) {
    data.uFlags |= NIF_INFO;
    CopyCut(data.szInfoTitle, balloonTitle);
  }
  if (balloonText != nullptr) {
    data.uFlags |= NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    CopyCut(data.szInfo, balloonText);
  }
  return data;
}

BOOL QvShellNotifyIcon(DWORD message, HWND hWnd, UINT callbackMessage, UINT iconId, HICON icon, LPCWSTR tip,
                       LPCWSTR balloonTitle, LPCWSTR balloonText) {
  NOTIFYICONDATAW data =
      QvMakeNotifyIconData(hWnd, callbackMessage, iconId, icon, tip, balloonTitle, balloonText);
  return ::Shell_NotifyIconW(message, &data);
}

BOOL QvShellDeleteIcon(HWND hWnd, UINT iconId) {
  // The shell finds the icon to delete by window and id, so no flags are needed.
  NOTIFYICONDATAW data = QvMakeNotifyIconData(hWnd, 0, iconId, nullptr, nullptr, nullptr, nullptr);
  return ::Shell_NotifyIconW(NIM_DELETE, &data);
}
