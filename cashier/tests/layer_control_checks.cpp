#include "cashier/tests/layer_control_checks.h"

#include <string>
#include <vector>

#include "cashier/tests/skin_walk.h"
#include "platform/afx/win/kits/grid_ctrl.h"
#include "platform/gdi/draw_journal.h"

namespace cashier::skin_tests {

namespace {

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

std::string Px(int pixels) { return std::to_string(pixels) + " px"; }

// The height of a row the user picks in a report list or a grid; 0 when the
// window is neither or has no such row.
int PickedRowHeight(HWND hwnd) {
  const std::wstring cls = ClassOf(hwnd);
  if (cls == WC_LISTVIEWW) {
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    if (SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0) == 0 ||
        SendMessageW(hwnd, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) == 0)
      return 0;
    return row.bottom - row.top;
  }
  if (cls == GRIDCTRL_CLASSNAME) {
    const auto* grid = dynamic_cast<const CGridCtrl*>(CWnd::FromHandlePermanent(hwnd));
    if (grid == nullptr || grid->GetRowCount() <= grid->GetFixedRowCount()) return 0;
    return grid->GetRowHeight(grid->GetFixedRowCount());
  }
  return 0;
}

// A shown scroll bar of the window, as the layer hit-tests it: thickness,
// arrows and thumb.
void CheckScrollBar(HWND hwnd, LONG object, const std::string& control, Breaches* found,
                    const PlacedWindow& w) {
  SCROLLBARINFO sbi{};
  sbi.cbSize = sizeof sbi;
  if (!GetScrollBarInfo(hwnd, object, &sbi) ||
      (sbi.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) != 0)
    return;
  const bool vertical = object == OBJID_VSCROLL;
  const RECT& r = sbi.rcScrollBar;
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  const int thumb = sbi.xyThumbBottom - sbi.xyThumbTop;
  if (thickness < kMinFingertip || sbi.dxyLineButton < kMinFingertip || (thumb > 0 && thumb < kMinFingertip))
    found->push_back({w.ids.name, w.size,
                      control + " " + (vertical ? "vertical" : "horizontal") + " scroll bar is " +
                          Px(thickness) + " thick, its arrows " + Px(sbi.dxyLineButton) + ", its thumb " +
                          Px(thumb)});
}

// The text runs a window draws when it alone is painted again, in its
// client coordinates.
std::vector<gdi::TextRun> Repainted(HWND hwnd) {
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  return runs;
}

// A picker's buttons (the drop-down, or up and down side by side) take its
// height and are each a scroll bar wide; its text stands left of them.
void CheckPicker(HWND hwnd, const std::string& control, Breaches* found, const PlacedWindow& w) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
  if (client.bottom < kMinFingertip || buttonWidth < kMinFingertip)
    found->push_back(
        {w.ids.name, w.size,
         control + " buttons are " + Px(buttonWidth) + " wide and " + Px(client.bottom) + " high"});
  const bool upDown = (GetWindowLongW(hwnd, GWL_STYLE) & DTS_UPDOWN) != 0;
  const LONG buttons = client.right - (upDown ? 2 : 1) * buttonWidth;
  for (const gdi::TextRun& run : Repainted(hwnd)) {
    if (run.rect.left >= 0 && run.rect.right <= buttons) continue;
    found->push_back({w.ids.name, w.size,
                      control + " text \"" + Narrow(run.text) + "\" reaches " +
                          std::to_string(run.rect.right) + ", its buttons start at " +
                          std::to_string(buttons)});
  }
}

}  // namespace

Breaches CheckLayerControls(const PlacedWindow& w) {
  Breaches found;
  ForEachShownWindow(w.hwnd, [&](HWND hwnd) {
    const std::string control = "control " + std::to_string(GetDlgCtrlID(hwnd));
    if (const int row = PickedRowHeight(hwnd); row > 0 && row < kMinRowHeight)
      found.push_back({w.ids.name, w.size, control + " has rows " + Px(row) + " high"});
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    if ((style & WS_VSCROLL) != 0) CheckScrollBar(hwnd, OBJID_VSCROLL, control, &found, w);
    if ((style & WS_HSCROLL) != 0) CheckScrollBar(hwnd, OBJID_HSCROLL, control, &found, w);
    if (ClassOf(hwnd) == DATETIMEPICK_CLASSW) CheckPicker(hwnd, control, &found, w);
  });
  return found;
}

}  // namespace cashier::skin_tests
