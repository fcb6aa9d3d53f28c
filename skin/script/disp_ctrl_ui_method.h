// What the script objects of the engine's own controls share: the one member
// that is carried to the control's thread by name ("UIDeleteItem", the
// deletion of an item by id), and the small conversions of their arguments.
#pragma once

#include <functional>

#include "skin/script/disp_object.h"

// The name of the carried deletion.
inline constexpr wchar_t kQvsUIDeleteItem[] = L"UIDeleteItem";

// deleteItem: on the object's own thread the deletion runs at once; from any
// other (the worker of an asynchronous script call) it is carried there as
// the call "UIDeleteItem" with the id as its one text parameter, waiting
// until it ran. The object's ExecuteUIMethod gives it to QvsDispRunUIMethod.
void QvsDispDeleteItem(CQVSDispObject* object, const wchar_t* id,
                       const std::function<void(const wchar_t*)>& del);

// On the object's thread: when the call is one of the carried names
// (compared without regard to case) it is traced under `method`, its id is
// read back and `del` runs with it; TRUE then. FALSE for any other call,
// which the caller hands to its base class.
BOOL QvsDispRunUIMethod(CQVSDispObject* object, const wchar_t* method, CQVSDispMethod* call,
                        const std::function<void(const wchar_t*)>& del);

// An element path argument: null for an empty one (the item itself).
inline const wchar_t* QvsDispPart(const wchar_t* part) {
  return part != nullptr && *part != L'\0' ? part : nullptr;
}
inline const wchar_t* QvsDispText(const wchar_t* text) { return text != nullptr ? text : L""; }
