// The button exports: a host reads and sets a button's check state and its
// pushed state, by control handle or, in the "dialog" forms, by the path of
// the element that holds the button in a skinned window. A handle that
// names no live button answers 18 (the setters) or 0 (the getters); the
// dialog getters answer 2 when no button is found.
#pragma once

#include "platform/gdi/gdi.h"

// 0 unchecked, 1 checked, 2 indeterminate.
int qvsButtonSetCheck(void* control, int check);
// 0, 1 or 2; any other stored value reads as 0.
int qvsButtonGetCheck(void* control);
int qvsSetDlgButtonCheck(HWND hwnd, void* instance, const wchar_t* path, void* parent, int check);
int qvsGetDlgButtonCheck(HWND hwnd, void* instance, const wchar_t* path, void* parent);
// Nonzero means pushed.
int qvsButtonSetState(void* control, UINT state);
// The check value plus 8 (BST_FOCUS) with the focus and 4 (BST_PUSHED) while pushed.
UINT qvsButtonGetState(void* control);
int qvsSetDlgButtonState(HWND hwnd, void* instance, const wchar_t* path, void* parent, UINT state);
UINT qvsGetDlgButtonState(HWND hwnd, void* instance, const wchar_t* path, void* parent);
