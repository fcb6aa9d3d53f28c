// The ids the till looks up in its skin, one table per skin window. Every
// window, control, element, command, menu and image the till's code names is
// taken from these tables, so a skin that lacks one fails the till's tests
// instead of leaving a button that silently does nothing.
#pragma once

#include <span>

namespace cashier::skin_ids {

// The control kinds a window is skinned as (the engine's QVS_CTLTYPE values).
inline constexpr int kKindOther = 0;
inline constexpr int kKindDialog = 4;

// Where a window stands on the screen.
enum class Placement {
  kOwnSize,  // a dialog or pop-up at the size its skin gives, centred; fits 1024x768
  kView,     // a view of the main window: fills its element "online/mainpanel"
  kScreen,   // the main window: fills the work area
  kHidden,   // never shown (the host of the tray control)
};

// What a window's own code or template makes at an id the skin only places,
// so that the layout tests stand the same kind of control there.
enum class Made {
  kReportList,  // a report list view
  kLinesGrid,   // the order lines grid ("MFCGridCtrl")
  kDatePicker,  // a date picker with its drop-down calendar
  kTimePicker,  // a time picker with its up-down buttons
  kLogEdit,     // a multi-line, read-only edit with a vertical scroll bar
};

struct PlacedControl {
  int id;
  Made made;
};

struct SkinWindowIds {
  const wchar_t* name;      // the window definition in the skin, exactly as the code names it
  int kind;                 // kKindDialog or kKindOther
  const wchar_t* document;  // the skin document that holds it ("order.xml")
  Placement placement;
  // Controls the skin supplies, by control id (child windows and windowless controls).
  std::span<const int> controls;
  // Elements the code reads or changes, by path ("group_top/msg").
  std::span<const wchar_t* const> elements;
  // Command ids the window's buttons, tool-bar items or skin menus send.
  std::span<const int> commands;
  // Skin menus the window opens, by name; their items' commands count as the window's.
  std::span<const wchar_t* const> menus;
  // Images the code sets by name ("#tray.online").
  std::span<const wchar_t* const> images;
  // Element paths of keypad keys: they must be at least 64 pixels square, where
  // every other button needs 44 pixels of height.
  std::span<const wchar_t* const> keypad;
  // Controls the window's own code or dialog template makes (date and time
  // pickers, the order lines grid) and the skin only places: a control
  // element with that `wndid` and no `create` moves the child to its place.
  std::span<const PlacedControl> placed{};
};

}  // namespace cashier::skin_ids
