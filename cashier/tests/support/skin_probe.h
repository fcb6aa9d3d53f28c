// Reading and clicking a skinned window as the till's tests do: element
// texts and states by path, control texts by id, clicks at the centre of a
// control or an element (real input through the layer).
#pragma once

#include <string>

#include "platform/ui/windows_ui.h"

namespace cashier::tilltest {

// The text of a skin element ("content" of a text element, else "text" of a
// control element); "<missing>" when the window has no element at the path.
std::wstring ElementText(HWND hwnd, const wchar_t* path);
bool ElementVisible(HWND hwnd, const wchar_t* path);
bool ElementEnabled(HWND hwnd, const wchar_t* path);
std::wstring ControlText(HWND dlg, int id);
void ClickControl(HWND dlg, int id);
void ClickElement(HWND hwnd, const wchar_t* path);

}  // namespace cashier::tilltest
