// Internal: the buttons and the layout of a message box.
#pragma once

#include <string>
#include <vector>

#include "platform/win/geometry.h"

namespace ui {

struct MessageBoxButton {
  int id = 0;             // IDOK, IDCANCEL, ...
  std::wstring label;     // with an '&' before its mnemonic
  RECT rect{0, 0, 0, 0};  // client coordinates
};

// The buttons of the MB_ type in order (MB_OK when the type is unknown), with
// labels in the language of the ANSI code page (Chinese for 936, else English).
std::vector<MessageBoxButton> MessageBoxButtons(unsigned type, unsigned codePage);
// The button Escape and the close box answer with: IDCANCEL when present, IDOK
// for a box with only OK; 0 when the box has no way out but its buttons.
int MessageBoxEscapeId(const std::vector<MessageBoxButton>& buttons);
// The mnemonic letter of a label (upper case), 0 when none.
wchar_t MessageBoxMnemonic(const std::wstring& label);

struct MessageBoxMetrics {
  SIZE text{0, 0};           // the text's extent when wrapped at maxTextWidth
  bool icon = false;         // a 32x32 icon left of the text
  std::vector<SIZE> labels;  // each button label's extent
  // The box's sizes: the classic ones unless the theme gives others.
  int margin = 12;
  int buttonWidth = 75;  // the least; a long label widens its button
  int buttonHeight = 23;
};

struct MessageBoxLayout {
  SIZE client{0, 0};
  RECT icon{0, 0, 0, 0};
  RECT text{0, 0, 0, 0};
  int stripTop = 0;  // where the button strip begins
  std::vector<RECT> buttons;
};

constexpr int kMessageBoxIcon = 32;
constexpr int kMessageBoxButtonGap = 8;
constexpr int kMessageBoxStripPadding = 11;

// Text beside the icon, buttons right-aligned in a strip below.
MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& metrics);

}  // namespace ui
