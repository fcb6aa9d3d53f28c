// The clipboard: one per process, in GlobalAlloc blocks. CF_TEXT and
// CF_UNICODETEXT stand in for each other (through the ANSI code page). With
// an SDL screen open, text also goes to and comes from the desktop's
// clipboard (UTF-8); on the headless screen the clipboard stays in-process.
#pragma once

#include "platform/ui/window.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_LOCALE 16
#define CF_DIBV5 17

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

// Fails with ERROR_ACCESS_DENIED while another thread has it open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Frees the data held; the opener's window becomes the owner.
BOOL EmptyClipboard();
// The clipboard takes the block (null hMem is not supported: no delayed
// rendering); returns hMem, or null when the clipboard is not open.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard keeps the block; valid until the clipboard is emptied.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
inline UINT RegisterClipboardFormat(LPCWSTR f) { return RegisterClipboardFormatW(f); }

namespace ui {

// Text in and out of the clipboard in one call each (the edit controls).
bool SetClipboardText(HWND owner, const std::wstring& text);
bool GetClipboardText(HWND owner, std::wstring* text);

}  // namespace ui
