// What the exports share: the skin instance and element the window form
// names, the update request after a change, and copying a text into a
// caller's buffer.
#pragma once

#include "platform/gdi/gdi.h"
#include "skin/window/wnd_pxy.h"

class CQVSCtrlInst;
class CQVSDrawElementInst;
class CQVSWndPxy;

// The given skin instance, else the skinned window's; null when neither.
CQVSCtrlInst* QvsApiInstance(HWND hwnd, void* instance);
// The element at a path: below the parent element when one is given, else
// among the instance's top-level elements. Null when nothing is there.
CQVSDrawElementInst* QvsApiFindElement(CQVSCtrlInst* instance, const wchar_t* path, void* parent);

// The window form's look-up: QVS_OK with the instance and the element,
// QVS_E_NOTFOUND (18) when the window is not skinned, `missing` when the path
// finds nothing. Outputs are null on failure; either may be null.
int QvsApiLookup(HWND hwnd, void* instance, const wchar_t* path, void* parent, int missing,
                 CQVSCtrlInst** found, CQVSDrawElementInst** element);
// The element the window form names; null when the window is not skinned or
// the path finds nothing.
CQVSDrawElementInst* QvsApiElementAt(HWND hwnd, void* instance, const wchar_t* path, void* parent);

// After a change that answered `code`: when it succeeded and redraw is
// nonzero, the instance tree hands its pending update to its proxy (one
// deferred paint per burst). Returns code.
int QvsApiRequestUpdate(int code, CQVSCtrlInst* instance, int redraw);
// The same for the tree that owns an element.
int QvsApiRequestUpdate(int code, CQVSDrawElementInst* element, int redraw);

// Copies text into buffer of length characters: at most length - 1 of them
// and the terminator. QVS_OK; QVS_E_BUFFERTOOSMALL (29) when the text was
// cut (nothing is written when length is not positive); QVS_E_NULLARG for a
// null buffer.
int QvsApiCopyText(const wchar_t* text, wchar_t* buffer, int length);

// The proxy a control handle names, or the skinned window's control when the
// handle is null; null when neither.
CQVSWndPxy* QvsApiControl(HWND hwnd, void* control);

// The live engine control of kind T that a control handle names; null for a
// handle of another kind, a freed control or a made-up value.
template <class T>
T* QvsApiLiveCtrl(void* handle) {
  return dynamic_cast<T*>(QvsLivePxyAt(handle));
}
