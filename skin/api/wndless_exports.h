// The exports that make and manage windowless controls: creating them from a
// control skin in a skinned host window's panel, finding, placing, showing,
// enabling and destroying them, drawing the panel's controls into a DC, and
// the callback that takes a control's notifications in place of a message.
// Control handles are the controls' proxies; each export checks the handle
// names a live windowless control before it touches it.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/api/qvs_types.h"

// A host's notify callback: the control handle, the notification record (its
// code in the header, the host window and the control id there too) and the
// user value set with it; what it returns is the notification's answer.
typedef LRESULT(CALLBACK* QVSWLNOTIFYPROC)(void* control, NMHDR* record, LONG_PTR data);

// The control skin `ctrlSkin` (of any type) made into a windowless control of
// the host's panel under the proxy id, text and control id. 22 for a skin
// handle that is not loaded, 17 when the skin has no such control skin, else
// the window manager's code (19 for a control skin of a kind without a
// windowless control, 13, 8, 23); nothing is left behind after a failure.
// The out-pointer, when given, receives the control or null.
int qvsWLCreate(void* skin, HWND host, const wchar_t* ctrlSkin, const wchar_t* pxyId, const wchar_t* name, UINT id,
                void** control);
// 18 for a handle that names no live windowless control, else the window
// manager's code (18 too when the host's panel does not hold it).
int qvsWLDestroy(HWND host, void* control);
// By proxy id, without regard to case, among the host panel's controls or the
// parent's children; nested nonzero: their descendants too. 18 when the host
// is not skinned, the parent is no control of it, or nothing is found; the
// out-pointer is written only on success.
int qvsWLFind(HWND host, const wchar_t* name, void* parent, int nested, void** control);
// A ShowWindow command; the control's answer. 18 when the host is not skinned
// or the control is not one of its panel's.
int qvsWLShow(HWND host, void* control, UINT showCommand);
// SetWindowPos style: insertAfter is a sibling control's handle, HWND_TOP (0)
// or HWND_BOTTOM (1); 19 for HWND_TOPMOST and HWND_NOTOPMOST, 18 when the
// host is not skinned or a handle names no control of its panel. x and y in
// the host's window coordinates (W) or client coordinates (C).
int qvsWLSetPosW(HWND host, void* control, void* insertAfter, long x, long y, long cx, long cy, DWORD flags);
int qvsWLSetPosC(HWND host, void* control, void* insertAfter, long x, long y, long cx, long cy, DWORD flags);
// Draws the panel's windowless controls into the DC; 18 when the host is not skinned.
int qvsWLDrawClient(HWND host, HDC dc);
// Holds (0) or allows the control's redrawing; QVS_OK, 18 for a bad handle.
int qvsWLSetRedraw(void* control, int redraw);
// The control's notify callback (null when none, or for a bad handle); the
// out-pointer, when given, receives its user value.
QVSWLNOTIFYPROC qvsWLGetNotifyCallback(void* control, LONG_PTR* data);
// Sets both and returns the callback set before (null the first time); the
// out-pointer, when given, receives the user value set before.
QVSWLNOTIFYPROC qvsWLSetNotifyCallback(void* control, QVSWLNOTIFYPROC callback, LONG_PTR data,
                                       LONG_PTR* previousData);
// The control's skin instance for the element exports; null for a bad handle.
void* qvsWLGetCtrlSkin(void* control);
// QVS_OK; 18 for a bad handle, or (second form) when the host is not skinned
// or its panel holds no top-level control of that proxy id.
int qvsWLEnable(void* control, int enable);
int qvsWLEnable(HWND host, const wchar_t* name, int enable);
