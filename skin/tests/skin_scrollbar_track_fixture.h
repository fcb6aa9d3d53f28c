// A list box with skin-drawn bars, shared by the headless and the X screen
// tests of the bars' mouse tracking: the list box skin (a grey bar with a red
// thumb, drawn in the frame at the parts the bars' state gives) and its items.
#pragma once

#include <string>

#include "platform/ui/controls/listbox.h"
#include "platform/ui/window.h"

namespace sb_track {

constexpr int kListId = 101;
constexpr int kListItems = 100;
constexpr uint32_t kBarGrey = 0xC8C8C8;  // as the screen images hold colours
constexpr uint32_t kThumbRed = 0xC80000;

// A skin window of a list box kind whose vertical bar is grey with a red
// thumb. The thumb sits in the bar's group: a bar marked changed places its
// group again, and the group its children.
inline std::string ListSkin(const std::string& name, const std::string& type) {
  return "<window name=\"" + name + "\" type=\"" + type +
         "\"><property/>"
         "<group id=\"vbar\" name=\"vbar\" ctlpart=\"vscroll\" bkcolor=\"RGB(200,200,200)\" disparea=\"nc\">"
         "<rect id=\"vthumb\" name=\"vthumb\" ctlpart=\"vscthumb\" bkcolor=\"RGB(200,0,0)\"/>"
         "</group></window>";
}
inline const std::string kListSkin = ListSkin("listbox", "listbox");

inline void FillList(HWND list) {
  for (int i = 0; i < kListItems; ++i) {
    const std::wstring text = L"item " + std::to_wstring(i);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

inline int TopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

}  // namespace sb_track
