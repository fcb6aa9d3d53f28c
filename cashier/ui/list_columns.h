// The header of a list view laid out by a print-list layout: the sort arrow
// a click toggles and the column widths a drag changes, kept in the layout.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CListCtrl;
class CWnd;
class CPrintList;

// A header click on `column`: its arrow turns up (from none or down) or down
// (from up); the arrow of `previous` (another column, -1 for none) is
// cleared. 1 when the column now sorts ascending, 0 descending, -1 when the
// list has no such column.
int PelkToggleSortArrow(CListCtrl& list, int previous, int column);
// Shows the arrow (HDF_SORTUP, HDF_SORTDOWN or 0) on a column.
void PelkShowSortArrow(CListCtrl& list, int column, int arrow);
// The table row of the layout's column shown at that position; -1 when none.
int PelkLayoutRowAt(const CPrintList& layout, int position);
// The position at which the layout shows its table row; -1 when it is not shown.
int PelkLayoutPositionOf(const CPrintList& layout, int row);
// A column dragged to `pixels`: its width in millimetres (at the list's
// resolution) goes into the layout, which is saved under the section.
void PelkStoreColumnWidth(CListCtrl& list, CPrintList& layout, int position, int pixels,
                          const UINT* pBusinessId, LPCTSTR lpszSection);

// A notice of the list's header: a click on a column (sort by it), the end of
// a drag that gave a column a new width (store it), another end of a drag
// (nothing to do), or no header notice at all.
struct PelkHeaderNotice {
  enum Kind { kNone, kSort, kWidth, kOther } kind = kNone;
  int column = -1;
  int pixels = 0;
};
PelkHeaderNotice PelkReadHeaderNotice(LPARAM lParam);

// Shows popup 0 of the menu resource at the cursor, its commands going to the
// owner. FALSE when the menu cannot be loaded.
BOOL PelkTrackRowMenu(CWnd* pOwner, UINT nMenuId);

// The day of `date` at the time of day of `time`, local time (the pickers of
// a time range hold a date and a time of day apart).
LONGLONG PelkDateAtTime(LONGLONG date, LONGLONG time);
// Today at that time of day, local time.
LONGLONG PelkTodayAt(int hour, int minute, int second);
