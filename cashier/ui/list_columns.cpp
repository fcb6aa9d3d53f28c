/*
 * Ties a list view's header to the print layout behind it, with helpers for dates and a row menu.
 * PelkReadHeaderNotice sorts a header notice into a click, to be answered with the sort arrow, or
 * a new width, to be stored in the layout. The sort direction is read back from the header's own
 * format bits, so it is not kept a second time here.
 */
#include "cashier/ui/list_columns.h"

#include <cmath>
#include <ctime>

#include "foundation/helpers/device_units.h"
#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/list_ctrl.h"
#include "platform/ui/controls/header_control.h"
#include "printing/print_list.h"

namespace {

CHeaderCtrl* HeaderOf(CListCtrl& list) {
  return list.GetSafeHwnd() != nullptr ? list.GetHeaderCtrl() : nullptr;
}

tm LocalOf(LONGLONG value) {
  const time_t t = static_cast<time_t>(value);
  tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

void PelkShowSortArrow(CListCtrl& list, int column, int arrow) {
  CHeaderCtrl* header = HeaderOf(list);
  if (header == nullptr || column < 0) return;
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  if (!header->GetItem(column, &item)) return;
  // Both arrow bits are cleared before the new one goes in, so the two never stand together and
  // the column's alignment bits survive.
  item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
  header->SetItem(column, &item);
}

int PelkToggleSortArrow(CListCtrl& list, int previous, int column) {
  CHeaderCtrl* header = HeaderOf(list);
  if (header == nullptr || column < 0 || column >= header->GetItemCount()) return -1;
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  header->GetItem(column, &item);
  const bool ascending = (item.fmt & HDF_SORTUP) == 0;  // none or down: up; up: down
  // A second click on the same column must not clear its arrow here; a previous of -1 is ignored
  // by PelkShowSortArrow.
  if (previous != column) PelkShowSortArrow(list, previous, 0);
  PelkShowSortArrow(list, column, ascending ? HDF_SORTUP : HDF_SORTDOWN);
  return ascending ? 1 : 0;
}

int PelkLayoutRowAt(const CPrintList& layout, int position) {
  if (position < 0) return -1;
  POSITION pos = layout.GetColumnInfoList().FindIndex(position);
  return pos != nullptr ? layout.GetColumnInfoList().GetAt(pos)->index : -1;
}

int PelkLayoutPositionOf(const CPrintList& layout, int row) {
  int position = 0;
  for (POSITION pos = layout.GetColumnInfoList().GetHeadPosition(); pos != nullptr; ++position)
    if (layout.GetColumnInfoList().GetNext(pos)->index == row) return position;
  return -1;
}

void PelkStoreColumnWidth(CListCtrl& list, CPrintList& layout, int position, int pixels,
                          const UINT* pBusinessId, LPCTSTR lpszSection) {
  if (list.GetSafeHwnd() == nullptr) return;
  CDC* dc = list.GetDC();
  if (dc == nullptr) return;
  // Rounded to whole millimetres below: at 96 dpi a width of 100 pixels is about 26.46 mm and is
  // stored as 26.
  const float mm = PELKPixelToMMX(dc->m_hAttribDC, pixels);
  list.ReleaseDC(dc);
  layout.SetColumnListColumnWidth(position, static_cast<int>(std::lround(mm)));
  layout.DBSaveColumnInfo(pBusinessId, lpszSection);
}

LONGLONG PelkDateAtTime(LONGLONG date, LONGLONG time) {
  tm day = LocalOf(date);
  const tm clock = LocalOf(time);
  day.tm_hour = clock.tm_hour;
  day.tm_min = clock.tm_min;
  day.tm_sec = clock.tm_sec;
  // With -1, mktime works out itself whether daylight saving holds at the new time; the flag left
  // from the old time could shift the result by an hour.
  day.tm_isdst = -1;
  return static_cast<LONGLONG>(mktime(&day));
}

LONGLONG PelkTodayAt(int hour, int minute, int second) {
  tm day = LocalOf(static_cast<LONGLONG>(::time(nullptr)));
  day.tm_hour = hour;
  day.tm_min = minute;
  day.tm_sec = second;
  day.tm_isdst = -1;
  return static_cast<LONGLONG>(mktime(&day));
}

PelkHeaderNotice PelkReadHeaderNotice(LPARAM lParam) {
  PelkHeaderNotice result;
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // The code is checked before the cast below, because only header notices carry the longer
  // NMHEADERW.
  if (hdr == nullptr || (hdr->code != HDN_ENDTRACKW && hdr->code != HDN_ITEMCLICKW)) return result;
  const auto* notice = reinterpret_cast<const NMHEADERW*>(lParam);
  result.column = notice->iItem;
  if (hdr->code == HDN_ITEMCLICKW) {
    result.kind = PelkHeaderNotice::kSort;
  } else if (notice->pitem != nullptr && (notice->pitem->mask & HDI_WIDTH) != 0) {
    result.kind = PelkHeaderNotice::kWidth;
    result.pixels = notice->pitem->cxy;
  } else {
    result.kind = PelkHeaderNotice::kOther;
  }
  return result;
}

BOOL PelkTrackRowMenu(CWnd* pOwner, UINT nMenuId) {
  CMenu menu;
  if (!menu.LoadMenu(nMenuId)) return FALSE;
  if (CMenu* popup = menu.GetSubMenu(0)) {
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    // Returns only after the popup has closed, so the local menu lives long enough.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, pOwner);
  }
  return TRUE;
}
