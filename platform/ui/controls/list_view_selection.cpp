// Row states of the list view: selection, focus and check boxes, each change
// asked of the parent (LVN_ITEMCHANGING) and told to it (LVN_ITEMCHANGED).
#include <algorithm>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/list_view_internal.h"

namespace ui::controls::list_view {
namespace {

// Serves both the question and the report, and returns the parent's answer, which ChangeOne reads
// only for LVN_ITEMCHANGING. lParam carries the row's param but stays zero for an owner-data list.
LRESULT NotifyChange(HWND hwnd, const ListView& lv, UINT code, int row, UINT oldState, UINT newState) {
  NMLISTVIEW notice{};
  notice.iItem = row;
  notice.uOldState = oldState;
  notice.uNewState = newState;
  notice.uChanged = LVIF_STATE;
  if (row >= 0 && !OwnerData(hwnd)) notice.lParam = lv.rows[static_cast<size_t>(row)].param;
  return SendNotify(hwnd, &notice.hdr, code);
}

// One row's change; the single-selection and single-focus rules are kept by
// the caller.
bool ChangeOne(HWND hwnd, ListView& lv, int row, UINT state, UINT mask) {
  const UINT old = lv.rows[static_cast<size_t>(row)].state;
  // Bits outside mask keep their value: a selected, focused row given state 0 and mask
  // LVIS_FOCUSED stays selected and loses only the focus.
  const UINT wanted = (old & ~mask) | (state & mask);
  if (wanted == old) return true;
  if (NotifyChange(hwnd, lv, LVN_ITEMCHANGING, row, old, wanted) != 0) return false;
  // The parent may have changed the row while it was asked.
  if (row >= RowCount(lv)) return false;
  // Stored before LVN_ITEMCHANGED goes out, so a parent that reads the row while handling it finds
  // the new state.
  lv.rows[static_cast<size_t>(row)].state = wanted;
  if ((wanted & LVIS_FOCUSED) != 0) lv.focusRow = row;
  // focusRow has to follow the flag, because SetRowState finds the row that must give up the focus
  // through focusRow alone.
  if ((wanted & LVIS_FOCUSED) == 0 && lv.focusRow == row) lv.focusRow = -1;
  InvalidateRow(hwnd, lv, row);
  NotifyChange(hwnd, lv, LVN_ITEMCHANGED, row, old, wanted);
  return true;
}

}  // namespace

bool SetRowState(HWND hwnd, ListView& lv, int row, UINT state, UINT mask) {
  if (row == -1) {
    bool all = true;
    for (int i = 0; i < RowCount(lv); ++i) {
      // Selecting or focusing every row still leaves one focus and, with
      // LVS_SINGLESEL, one selection: only the clearing applies to all.
      UINT m = mask;
      if ((state & LVIS_FOCUSED) != 0) m &= ~static_cast<UINT>(LVIS_FOCUSED);
      if ((state & LVIS_SELECTED) != 0 && (StyleOf(hwnd) & LVS_SINGLESEL) != 0)
        m &= ~static_cast<UINT>(LVIS_SELECTED);
      // ChangeOne stands left of the &&, so one refused row makes the answer false but does not
      // keep the later rows from being tried.
      all = ChangeOne(hwnd, lv, i, state, m) && all;
    }
    return all;
  }
  if (row < 0 || row >= RowCount(lv)) return false;
  const bool selecting = (mask & state & LVIS_SELECTED) != 0;
  if (selecting && (StyleOf(hwnd) & LVS_SINGLESEL) != 0) {
    for (int i = 0; i < RowCount(lv); ++i) {
      if (i != row && (lv.rows[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0) {
        ChangeOne(hwnd, lv, i, 0, LVIS_SELECTED);
      }
    }
  }
  // The old focus is cleared first, so the parent hears of the loss before the gain.
  if ((mask & state & LVIS_FOCUSED) != 0 && lv.focusRow >= 0 && lv.focusRow != row) {
    ChangeOne(hwnd, lv, lv.focusRow, 0, LVIS_FOCUSED);
  }
  return ChangeOne(hwnd, lv, row, state, mask);
}

void SelectOnly(HWND hwnd, ListView& lv, int row) {
  for (int i = 0; i < RowCount(lv); ++i) {
    if (i != row && (lv.rows[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0) {
      ChangeOne(hwnd, lv, i, 0, LVIS_SELECTED);
    }
  }
  if (row < 0) return;
  SetRowState(hwnd, lv, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  lv.mark = row;
}

// Both ends are included and may come in either order: from 5 to 2 selects rows 2 through 5 and
// focuses row 2. Outside LVS_SINGLESEL the mark is left where it was.
void SelectRange(HWND hwnd, ListView& lv, int from, int to, bool keepOthers) {
  if ((StyleOf(hwnd) & LVS_SINGLESEL) != 0) {
    SelectOnly(hwnd, lv, to);
    return;
  }
  const int low = std::min(from, to);
  const int high = std::max(from, to);
  for (int i = 0; i < RowCount(lv); ++i) {
    const bool inside = i >= low && i <= high;
    if (inside) {
      ChangeOne(hwnd, lv, i, LVIS_SELECTED, LVIS_SELECTED);
    } else if (!keepOthers) {
      ChangeOne(hwnd, lv, i, 0, LVIS_SELECTED);
    }
  }
  SetRowState(hwnd, lv, to, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ToggleCheck(HWND hwnd, ListView& lv, int row) {
  if (row < 0 || row >= RowCount(lv) || (lv.exStyle & LVS_EX_CHECKBOXES) == 0) return;
  const UINT image = (lv.rows[static_cast<size_t>(row)].state & LVIS_STATEIMAGEMASK) >> 12;
  // State image 2 is the checked box and 1 the unchecked one. A row with no image yet (0) becomes
  // checked, as does one with 1.
  const UINT next = image == 2 ? 1 : 2;
  SetRowState(hwnd, lv, row, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

}  // namespace ui::controls::list_view
