// Notification-area icon calls of the skinned tray control.
#pragma once

#include "platform/ui/windows_ui.h"

// The record QvShellNotifyIcon hands to Shell_NotifyIconW: the window and icon
// id, and for each value given (non-zero, non-null) the value and its flag.
// A balloon title or text sets NIF_INFO; a balloon text also the information
// icon. Texts are cut to their fields: tip 127, balloon text 255, title 63.
NOTIFYICONDATAW QvMakeNotifyIconData(HWND hWnd, UINT callbackMessage, UINT iconId, HICON icon, LPCWSTR tip,
                                     LPCWSTR balloonTitle, LPCWSTR balloonText);

// Shell_NotifyIconW with that record for NIM_ADD, NIM_MODIFY or NIM_DELETE.
BOOL QvShellNotifyIcon(DWORD message, HWND hWnd, UINT callbackMessage, UINT iconId, HICON icon = nullptr,
                       LPCWSTR tip = nullptr, LPCWSTR balloonTitle = nullptr, LPCWSTR balloonText = nullptr);

// Removes the icon.
BOOL QvShellDeleteIcon(HWND hWnd, UINT iconId);
