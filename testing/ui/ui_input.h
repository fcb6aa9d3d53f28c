// Input for window-layer tests, as a user gives it: through the layer's own
// SendInput (the screen thread's input stream), so every click and key passes
// hit testing, capture, activation, focus, hooks and translation.
// Positions are screen pixels. Nothing is pumped: call Pump afterwards,
// except that a press within the double-click rectangle of the last one, on a
// window shown since, waits out the double-click time (moving the virtual
// clock), as a person waits before tapping a window that just came under the
// finger: the layer takes that for the second tap of a double tap and drops it.
#pragma once

#include <string>

#include "platform/ui/windows_ui.h"

namespace pelk::testing {

void MoveMouse(int x, int y);
// button: 1 left, 2 middle, 3 right.
void MouseButton(int button, bool down);
void Click(int x, int y, int button = 1);
// Press at from, move in steps, release at to.
void Drag(POINT from, POINT to, int steps = 4);
void Wheel(int delta);
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void Key(WORD vk);
// Text as an input method commits it: one WM_CHAR per character to the focus window.
void TypeText(const std::wstring& text);

}  // namespace pelk::testing
