// Walks what a skinned window shows: the element instances of the window
// and of every skinned control window inside it, with their screen areas,
// and the commands its buttons, tool-bar items and skin menus send.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "platform/ui/windows_ui.h"

class CQVSDrawElementInst;

namespace cashier::skin_tests {

struct ShownElement {
  CQVSDrawElementInst* instance;
  HWND owner;   // the skinned window whose instance tree holds it
  RECT screen;  // its area in screen coordinates
};

// Every visible element instance (inside visible groups only) of the window
// and of its visible skinned descendants, parents before children.
void ForEachShownElement(HWND window, const std::function<void(const ShownElement&)>& visit);

// The command id an instance's definition sends when clicked, 0 for none.
int CommandOf(CQVSDrawElementInst* instance);

// The command ids the window sends: elements with a command (buttons and
// tool-bar items, shown or not), button windows by their control id, and
// the items of the named skin menus of the set.
std::set<int> SentCommands(void* skin, HWND window, std::span<const wchar_t* const> menus);

// A control element of the window's skin that names a child window by id.
struct ControlElement {
  int wndid;
  bool creates;  // makes the child itself; otherwise places the one it finds
};

// Every control element of the window and its skinned descendants that
// names a `wndid`, shown or not.
std::vector<ControlElement> ControlElements(HWND window);

// The element instance at a path of the window's skin, or null.
CQVSDrawElementInst* FindPath(HWND window, const wchar_t* path);
// Its screen area when it is shown (it and its groups visible).
std::optional<RECT> ShownPath(HWND window, const wchar_t* path);

// The descendant window with a control id, or null.
HWND FindControl(HWND window, int id);

// The visible child windows of a window, and every shown window below it,
// parents first.
std::vector<HWND> ShownChildren(HWND parent);
void ForEachShownWindow(HWND window, const std::function<void(HWND)>& visit);

// The window's area, and a child's, in screen coordinates.
RECT ScreenRect(HWND hwnd);

}  // namespace cashier::skin_tests
