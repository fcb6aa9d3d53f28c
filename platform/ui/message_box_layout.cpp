/*
 * Works out which buttons a message box has, what they say and where everything goes, without
 * touching a window or a DC. The caller gets the buttons first, measures the text and labels
 * itself, and passes the sizes to LayoutMessageBox, whose rectangles follow the order of those
 * labels. The escape and mnemonic helpers read the finished button list and labels.
 */
#include "platform/ui/message_box_layout.h"

#include <algorithm>
#include <cwctype>

#include "platform/ui/message_box.h"

namespace ui {
namespace {

struct Label {
  int id;
  const wchar_t* english;
  const wchar_t* chinese;
};

constexpr Label kLabels[] = {
    {IDOK, L"OK", L"确定"},
    {IDCANCEL, L"Cancel", L"取消"},
    {IDABORT, L"&Abort", L"中止(&A)"},
    {IDRETRY, L"&Retry", L"重试(&R)"},
    {IDIGNORE, L"&Ignore", L"忽略(&I)"},
    {IDYES, L"&Yes", L"是(&Y)"},
    {IDNO, L"&No", L"否(&N)"},
    {IDTRYAGAIN, L"&Try Again", L"重试(&T)"},
    {IDCONTINUE, L"&Continue", L"继续(&C)"},
};

// Code page 936 selects the Chinese label; an id outside the table gives an empty label.
std::wstring LabelOf(int id, unsigned codePage) {
  for (const Label& label : kLabels) {
    if (label.id == id) return codePage == 936 ? label.chinese : label.english;
  }
  return std::wstring();
}

}  // namespace

// Unknown types become a plain OK box, so the list is never empty. The rectangles stay zero until
// the layout is known.
std::vector<MessageBoxButton> MessageBoxButtons(unsigned type, unsigned codePage) {
  std::vector<int> ids;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: ids = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: ids = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: ids = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: ids = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: ids = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: ids = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: ids = {IDOK}; break;
  }
  std::vector<MessageBoxButton> buttons;
  buttons.reserve(ids.size());
  for (int id : ids) buttons.push_back(MessageBoxButton{id, LabelOf(id, codePage), RECT{0, 0, 0, 0}});
  return buttons;
}

// A lone OK counts as cancelling; 0 means the box must be answered with a button, as for Yes/No.
int MessageBoxEscapeId(const std::vector<MessageBoxButton>& buttons) {
  for (const MessageBoxButton& button : buttons) {
    if (button.id == IDCANCEL) return IDCANCEL;
  }
  if (buttons.size() == 1 && buttons[0].id == IDOK) return IDOK;
  return 0;
}

// "&Yes" gives 'Y'. A doubled "&&" is skipped as a literal ampersand, a trailing '&' is ignored,
// and 0 means no mnemonic.
wchar_t MessageBoxMnemonic(const std::wstring& label) {
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != L'&') continue;
    if (label[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(label[i + 1])));
  }
  return 0;
}

MessageBoxLayout LayoutMessageBox(const MessageBoxMetrics& metrics) {
  MessageBoxLayout layout;
  const int m = metrics.margin;
  int textLeft = m;
  int bodyHeight = metrics.text.cy;
  if (metrics.icon) {
    layout.icon = RECT{m, m, m + kMessageBoxIcon, m + kMessageBoxIcon};
    textLeft = m + kMessageBoxIcon + m;
    bodyHeight = std::max(bodyHeight, static_cast<LONG>(kMessageBoxIcon));
  }
  // A short text sits level with the icon's middle.
  const int textTop = m + (bodyHeight - metrics.text.cy) / 2;
  layout.text = RECT{textLeft, textTop, textLeft + metrics.text.cx, textTop + metrics.text.cy};

  std::vector<int> widths;
  int buttonsWidth = 0;
  for (const SIZE& label : metrics.labels) {
    const int width = std::max(metrics.buttonWidth, static_cast<int>(label.cx) + 2 * m);
    widths.push_back(width);
    buttonsWidth += width;
  }
  // One gap fewer than buttons; with no labels the subtraction must not happen.
  if (!widths.empty()) buttonsWidth += kMessageBoxButtonGap * static_cast<int>(widths.size() - 1);

  // The wider of the text and the button row decides the width.
  layout.client.cx = std::max(layout.text.right + m, static_cast<LONG>(buttonsWidth + 2 * m));
  layout.stripTop = m + bodyHeight + m;
  layout.client.cy = layout.stripTop + 2 * kMessageBoxStripPadding + metrics.buttonHeight;

  // The row is right-aligned, ending one margin from the edge.
  int x = layout.client.cx - m - buttonsWidth;
  const int y = layout.stripTop + kMessageBoxStripPadding;
  for (int width : widths) {
    layout.buttons.push_back(RECT{x, y, x + width, y + metrics.buttonHeight});
    x += width + kMessageBoxButtonGap;
  }
  return layout;
}

}  // namespace ui
